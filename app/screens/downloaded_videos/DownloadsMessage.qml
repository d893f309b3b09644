import QtQuick
import Zolvani

// The empty and no-match states of the downloads lists.
Column {
    id: message
    property string icon
    property string title
    property string text
    width: parent ? parent.width : 300
    topPadding: 56
    spacing: 8
    Rectangle {
        visible: message.icon !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        width: 56; height: 56; radius: 28
        color: AppColors.dark ? AppColors.softBg : "#F1F2F4"
        Text {
            anchors.centerIn: parent
            text: message.icon
            font.family: "Material Icons Round"
            font.pixelSize: 26
            color: AppColors.textSecondary
        }
    }
    Text {
        objectName: "downloadsMessageTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: message.title
        wrapMode: Text.Wrap
        font.pixelSize: 14 * AppTheme.textScale
        font.bold: true
        color: AppColors.textPrimary
    }
    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: message.text
        wrapMode: Text.Wrap
        lineHeight: 1.45
        font.pixelSize: 11.5 * AppTheme.textScale
        color: AppColors.textSecondary
    }
}
