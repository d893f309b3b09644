import QtQuick
import Zolvani

// Empty or failed list: an icon in a round badge, a title, the words below
// and, when given, one action.
Flickable {
    id: message
    property string icon
    property string title
    property string body
    property string actionLabel: ""
    signal action()
    contentHeight: column.implicitHeight + 48
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    Column {
        id: column
        y: Math.max(24, (message.height - implicitHeight) / 2)
        x: 24
        width: message.width - 48
        spacing: 8
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64; height: 64; radius: 32
            color: AppColors.softBg
            Text {
                anchors.centerIn: parent
                text: message.icon
                font.family: "Material Icons Round"; font.pixelSize: 30
                color: AppColors.textSecondary
            }
        }
        Text {
            objectName: "walletMessageTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: message.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.DemiBold
            color: AppColors.textPrimary
        }
        Text {
            objectName: "walletMessageText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: message.body
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 13
            color: AppColors.textSecondary
        }
        Item { width: 1; height: 8; visible: retry.visible }
        ZvSoftButton {
            id: retry
            objectName: "walletRetry"
            visible: message.actionLabel !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            label: message.actionLabel
            onTap: message.action()
        }
    }
}
