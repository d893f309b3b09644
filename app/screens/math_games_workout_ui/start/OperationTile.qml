import QtQuick
import Zolvani

// One operation of a custom workout: its symbol, its name and a check
// circle; a checkable button for assistive technology.
WorkoutChoiceButton {
    id: tile
    property string label
    property string glyph
    implicitHeight: 60
    radius: 14
    fill: AppColors.containerColor
    Accessible.name: label
    contentItem: Item {
        Rectangle {
            id: badge
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 36; height: 36; radius: 10
            color: tile.selected ? AppColors.tintBlue : AppColors.softBg
            Behavior on color { ColorAnimation { duration: 180 } }
            Text {
                anchors.centerIn: parent
                text: tile.glyph
                font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Black
                color: tile.selected ? AppColors.accentBlue : AppColors.textSecondary
            }
        }
        Text {
            anchors { left: badge.right; leftMargin: 10; right: check.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            text: tile.label
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
            color: AppColors.textPrimary
        }
        Rectangle {
            id: check
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            width: 22; height: 22; radius: 11
            color: tile.selected ? AppColors.accentBlue : "transparent"
            border.width: tile.selected ? 0 : 1.5
            border.color: AppColors.containerBorderColor
            Behavior on color { ColorAnimation { duration: 180 } }
            Text {
                anchors.centerIn: parent
                visible: tile.selected
                text: "check"
                font.family: "Material Icons Round"; font.pixelSize: 16
                color: "white"
            }
        }
    }
}
