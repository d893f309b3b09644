import QtQuick
import Zolvani

ZvHeaderButton {
    semanticLabel: "Back"
    Rectangle {
        anchors.centerIn: parent
        width: 36; height: 36; radius: 18
        color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
        Text {
            anchors.centerIn: parent
            text: "chevron_left"
            font.family: "Material Icons Round"; font.pixelSize: 18
            color: AppColors.textPrimary
        }
    }
}
