import QtQuick
import Zolvani

// One mode of play over the last 30 days: how often, and the share won.
Rectangle {
    id: card
    property string title
    property string icon
    property var tone
    property string figures
    implicitHeight: Math.max(36, texts.implicitHeight) + 28
    radius: 16
    color: AppColors.card
    border.width: 1
    border.color: AppColors.borderLight
    Accessible.role: Accessible.StaticText
    Accessible.name: title + ". " + figures
    WorkoutToneBadge {
        id: badge
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        size: 36
        icon: card.icon
        tone: card.tone
    }
    Column {
        id: texts
        anchors { left: badge.right; leftMargin: 9; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        Text {
            width: parent.width
            text: card.title
            textFormat: Text.PlainText
            font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale; font.weight: Font.Bold
            color: AppColors.textPrimary
            elide: Text.ElideRight
        }
        Text {
            objectName: "performanceModeFigures"
            width: parent.width
            text: card.figures
            textFormat: Text.PlainText
            font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale
            color: AppColors.textSecondary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
