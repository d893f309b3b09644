import QtQuick
import Zolvani

ZvHeaderButton {
    property string label
    semanticLabel: label
    Rectangle {
        anchors.centerIn: parent
        width: 36; height: 36; radius: 18
        color: AppColors.containerColor
        border.width: 1
        border.color: AppColors.dark ? "#1FFFFFFF" : "#1F16140F"
        Text {
            anchors.centerIn: parent
            text: "add"
            font.family: "Material Icons Round"; font.pixelSize: 20
            color: AppColors.textPrimary
        }
    }
}
