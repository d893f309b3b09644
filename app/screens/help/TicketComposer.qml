import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The reply bar of an open ticket: a screenshot button, the reply field and
// the send button, with the attached screenshot's row under it.
Column {
    id: composer
    objectName: "ticketComposer"
    property SupportTicketSheetState thread
    readonly property TicketScreenshot shot: thread.screenshot
    spacing: 8

    Rectangle {
        width: parent.width
        height: Math.max(52, replyField.implicitHeight + 16)
        radius: Math.min(height / 2, 26)
        color: AppColors.dark ? "#2A2A2E" : "#F4F3F0"
        border.width: replyField.activeFocus ? 2 : 0
        border.color: AppColors.accentBlue
        ZvHeaderButton {
            id: shotButton
            objectName: "ticketReplyScreenshot"
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            enabled: !composer.shot.uploading && !composer.thread.sending && !composer.shot.attached
            semanticLabel: "Add a screenshot"
            onTap: composer.thread.pickScreenshot()
            ZvSpinner { anchors.centerIn: parent; size: 18; visible: composer.shot.uploading }
            Text {
                anchors.centerIn: parent
                visible: !composer.shot.uploading
                text: "add_photo_alternate"
                font.family: "Material Icons Round"; font.pixelSize: 20
                color: shotButton.enabled ? AppColors.textPrimary : AppColors.textTertiary
            }
        }
        C.TextArea {
            id: replyField
            objectName: "ticketReplyField"
            anchors { left: shotButton.right; leftMargin: 4; right: sendButton.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            padding: 0
            background: null
            wrapMode: TextEdit.Wrap
            placeholderText: "Write a reply…"
            placeholderTextColor: AppColors.textTertiary
            inputMethodHints: Qt.ImhNone
            font.family: "Poppins"; font.pixelSize: 14
            color: AppColors.textPrimary
            Accessible.name: placeholderText
            text: composer.thread.replyText
            onTextChanged: {
                if (length > 1000) remove(1000, length)
                if (text !== composer.thread.replyText) composer.thread.replyText = text
            }
            Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
        }
        T.AbstractButton {
            id: sendButton
            objectName: "ticketSendReply"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            width: 36; height: 36
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: "Send reply"
            TapKeys.onTapped: clicked()
            onClicked: if (composer.thread.canReply) { replyField.focus = false; composer.thread.send() }
            background: Rectangle {
                radius: 18
                color: composer.thread.canReply ? "#FFD400" : (AppColors.dark ? "#3A3A3F" : "#E6E4DE")
            }
            contentItem: Item {
                ZvSpinner { anchors.centerIn: parent; size: 16; visible: composer.thread.sending; color: "#16140F" }
                Text {
                    anchors.centerIn: parent
                    visible: !composer.thread.sending
                    text: "arrow_upward"
                    font.family: "Material Icons Round"; font.pixelSize: 20
                    color: composer.thread.canReply ? "#16140F" : AppColors.textSecondary
                }
            }
            ZvFocusRing { cornerRadius: 18 }
        }
    }
    TicketScreenshotRow {
        width: parent.width
        visible: composer.shot.attached
        screenshot: composer.shot
        busy: composer.thread.sending
        onRemove: composer.thread.removeScreenshot()
    }
}
