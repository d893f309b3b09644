import QtQuick
import Zolvani

// One operation of a custom workout: its symbol, its name and a check
// circle; a checkable button for assistive technology.
WorkoutChoiceButton {
    id: tile
    property string label
    property string glyph
    implicitHeight: 60
    cornerRadius: 14
    fill: AppColors.card
    Accessible.name: label
    Rectangle {
        id: badge
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 36; height: 36; radius: 10
        color: tile.selected ? tile.tone.fill : WorkoutColors.surface2
        Behavior on color { ColorAnimation { duration: ThemeSettings.reduceMotion ? 0 : 180 } }
        Text {
            anchors.centerIn: parent
            text: tile.glyph
            font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Black
            color: tile.selected ? tile.tone.accent : AppColors.textSecondary
        }
    }
    Text {
        anchors { left: badge.right; leftMargin: 10; right: check.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        text: tile.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
        color: AppColors.textPrimary
    }
    Rectangle {
        id: check
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        width: 22; height: 22; radius: 11
        color: tile.selected ? tile.tone.accent : "transparent"
        border.width: tile.selected ? 0 : 1.5
        border.color: AppColors.borderLight
        Behavior on color { ColorAnimation { duration: ThemeSettings.reduceMotion ? 0 : 180 } }
        Text {
            anchors.centerIn: parent
            visible: tile.selected
            text: "check"
            font.family: "Material Icons Round"; font.pixelSize: 16
            color: "white"
        }
    }
}
