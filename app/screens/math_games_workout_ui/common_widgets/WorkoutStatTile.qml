import QtQuick
import Zolvani

// One figure of a row of equal tiles.
Rectangle {
    id: tile
    property string label
    property string value
    property color valueColor: "transparent"
    implicitHeight: 72
    radius: 14
    color: AppColors.card
    border.color: AppColors.borderLight
    Accessible.role: Accessible.StaticText
    Accessible.name: label + " " + value
    Column {
        anchors.verticalCenter: parent.verticalCenter
        x: 14
        width: parent.width - 28
        spacing: 2
        Text {
            width: parent.width
            text: tile.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Medium
            color: AppColors.textSecondary
        }
        Text {
            objectName: "workoutStatValue"
            width: parent.width
            text: tile.value
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 20; font.weight: Font.ExtraBold
            color: tile.valueColor.a > 0 ? tile.valueColor : AppColors.textPrimary
        }
    }
}
