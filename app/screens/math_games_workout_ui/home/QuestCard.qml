import QtQuick
import Zolvani

// A quest card between the worlds: an icon tile, a title over a subtitle,
// and the action word in a pill.
WorkoutPressScale {
    id: card
    property string title
    property string subtitle
    property string actionWord
    property string glyph
    property var tone: ({ fill: "transparent", accent: AppColors.textPrimary })
    Accessible.name: title + ". " + subtitle + ". " + actionWord
    implicitHeight: 76
    Rectangle {
        width: card.width
        height: card.height
        radius: 18
        color: AppColors.withOpacity(card.tone.accent, 0.05)
        border.color: AppColors.borderLight
        Rectangle {
            id: iconTile
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 44; height: 44; radius: 12
            color: card.tone.fill
            Text { anchors.centerIn: parent; text: card.glyph; font.family: "Material Icons Round"; font.pixelSize: 22; color: card.tone.accent }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            x: iconTile.x + iconTile.width + 12
            width: parent.width - x - pill.width - 28
            spacing: 2
            Text {
                width: parent.width
                text: card.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Text {
                width: parent.width
                text: card.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 12
                color: AppColors.textSecondary
            }
        }
        Rectangle {
            id: pill
            anchors.right: parent.right; anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            width: actionText.implicitWidth + 24; height: 32; radius: 16
            color: card.tone.accent
            Text {
                id: actionText
                anchors.centerIn: parent
                text: card.actionWord
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                color: AppColors.dark ? "black" : "white"
            }
        }
    }
}
