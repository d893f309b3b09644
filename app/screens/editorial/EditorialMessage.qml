import QtQuick
import Zolvani

// A centred empty or error notice, with "Try again" when a retry is given.
Column {
    id: message
    property string icon
    property string text
    property bool canRetry: false
    signal retry()
    spacing: 10
    width: Math.min(parent ? parent.width - 32 : 320, 360)

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 48; height: 48; radius: 24
        color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
        Text { anchors.centerIn: parent; text: message.icon; font.family: "Material Icons Round"; font.pixelSize: 24; color: AppColors.textSecondary }
    }
    Text {
        width: parent.width
        textFormat: Text.PlainText
        text: message.text
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 14
        color: AppColors.textSecondary
    }
    ZvOutlinedPill {
        objectName: "editorialRetry"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: message.canRetry
        label: "Try again"
        glyph: "refresh"
        onTap: message.retry()
    }
}
