import QtQuick
import Zolvani

// A centred notice: an icon in a soft circle and a text.
Column {
    id: message
    property string icon
    property string text
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 300, 320)
    spacing: 10
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 52; height: 52; radius: 26
        color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
        Text { anchors.centerIn: parent; text: message.icon; font.family: "Material Icons Round"; font.pixelSize: 24; color: AppColors.textSecondary }
    }
    Text { objectName: "pypMessageText"; width: parent.width; text: message.text; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textSecondary }
}
