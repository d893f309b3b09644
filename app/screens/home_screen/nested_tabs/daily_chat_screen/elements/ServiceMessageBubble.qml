import QtQuick
import QtQuick.Templates as T
import Zolvani

// The centred notice of a service message (a pin); a notice with a known
// target jumps to it. An empty notice takes no room.
Item {
    id: notice
    property var message: ({})
    signal noticeTap(string targetId)
    readonly property string noticeText: (message.serviceText || "").trim()
    implicitHeight: noticeText === "" ? 0 : pill.height + 12
    visible: noticeText !== ""
    T.AbstractButton {
        id: pill
        objectName: "serviceNotice"
        anchors.centerIn: parent
        width: Math.min(label.implicitWidth + 24, notice.width - 48)
        height: label.implicitHeight + 12
        enabled: (notice.message.noticeTarget || "") !== ""
        focusPolicy: enabled ? Qt.TabFocus : Qt.NoFocus
        Accessible.role: Accessible.Button
        Accessible.name: notice.noticeText
        TapKeys.onTapped: notice.noticeTap(notice.message.noticeTarget)
        onClicked: notice.noticeTap(notice.message.noticeTarget)
        background: Rectangle { radius: height / 2; color: AppColors.dark ? Qt.rgba(0.12, 0.14, 0.2, 0.85) : Qt.rgba(1, 1, 1, 0.85) }
        contentItem: Text {
            id: label
            text: notice.noticeText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 12; font.weight: Font.Medium
            color: AppColors.chatTextSecondary
        }
        ZvFocusRing { cornerRadius: pill.height / 2 }
    }
}
