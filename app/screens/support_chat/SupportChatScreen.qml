import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// "Chat with us": the student's conversation with the support team, newest
// at the bottom, the team's availability under the title, and the input bar.
Rectangle {
    id: screen
    objectName: "supportChatScreen"
    color: AppColors.dark ? AppColors.backgroundColor : "#F7F6F2"

    // Tab may land on an attachment or a Retry of a message out of sight:
    // the thread scrolls to it.
    ZvKeysInSight { flickable: list; margin: 8 }

    SupportChatState {
        id: chat
        onScrollToNewest: list.positionViewAtBeginning()
        onDraftChanged: if (field.text !== chat.draft) field.text = chat.draft
    }
    Component.onCompleted: chat.start()

    Rectangle {
        id: header
        objectName: "supportChatHeader"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: Math.max(60, titleColumn.implicitHeight + 20)
        color: AppColors.surface
        ZvBackButton {
            id: back
            objectName: "supportChatBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            onTap: AppRouter.maybePop()
        }
        Column {
            id: titleColumn
            anchors { left: back.right; leftMargin: 8; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 2
            Text {
                width: parent.width
                text: "Chat with us"
                maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            Row {
                objectName: "supportChatStatus"
                visible: chat.statusLine !== ""
                spacing: 6
                Accessible.role: Accessible.StaticText
                Accessible.name: chat.statusLine
                Rectangle {
                    visible: chat.statusDot
                    width: 7; height: 7; radius: 3.5
                    anchors.verticalCenter: parent.verticalCenter
                    color: chat.online ? "#1E9E5A" : "#9A958C"
                }
                Text {
                    objectName: "supportChatStatusText"
                    text: chat.statusLine
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 12
                    color: AppColors.textSecondary
                }
            }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: inputBar.top }

        ZvSpinner { anchors.centerIn: parent; visible: chat.loading && chat.empty }

        Column {
            objectName: "supportChatError"
            visible: !chat.loading && chat.loadError !== "" && chat.empty
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            spacing: 10
            Text {
                width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
                text: "Couldn't load your chat"
                font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            Text {
                width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
                text: chat.loadError
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.textSecondary
            }
            ZvPrimaryButton {
                objectName: "supportChatRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 160
                label: "Retry"
                onTap: chat.loadInitial()
            }
        }

        Flickable {
            id: welcome
            objectName: "supportChatWelcome"
            visible: !chat.loading && chat.loadError === "" && chat.empty
            anchors.fill: parent
            contentHeight: welcomeColumn.implicitHeight + 32
            clip: true
            Column {
                id: welcomeColumn
                x: 16; y: 16; width: parent.width - 32
                spacing: 12
                SupportChatDateSeparator { width: parent.width; label: "Today" }
                SupportChatRow {
                    width: parent.width
                    isUser: false
                    text: chat.greeting
                    onLinkTapped: link => chat.openLink(link)
                }
                Flow {
                    id: chips
                    visible: !chat.quickRepliesUsed
                    x: 34; width: parent.width - 34
                    spacing: 8
                    Repeater {
                        model: chat.quickReplies
                        T.AbstractButton {
                            objectName: "supportChatQuickReply_" + index
                            implicitWidth: chipText.implicitWidth + 28
                            implicitHeight: Math.max(36, chipText.implicitHeight + 16)
                            focusPolicy: Qt.TabFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData
                            TapKeys.onTapped: clicked()
                            onClicked: chat.sendQuickReply(modelData)
                            background: Rectangle {
                                radius: height / 2
                                color: AppColors.surface
                                border.width: 1.5; border.color: "#E0A800"
                            }
                            contentItem: Text {
                                id: chipText
                                text: modelData
                                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Medium
                                color: AppColors.textPrimary
                            }
                            ZvFocusRing { cornerRadius: height / 2 }
                        }
                    }
                }
            }
        }

        ListView {
            id: list
            objectName: "supportChatList"
            visible: !chat.empty
            anchors.fill: parent
            anchors.margins: 0
            clip: true
            verticalLayoutDirection: ListView.BottomToTop
            spacing: 10
            topMargin: 12; bottomMargin: 12
            model: chat.messages
            reuseItems: true
            onContentYChanged: {
                // The oldest end is at the top: near it, the next older page.
                if (chat.hasMore && atYBeginning === false && contentY - originY < 200) chat.loadMore()
            }
            onAtYBeginningChanged: if (atYBeginning && chat.hasMore) chat.loadMore()
            delegate: Column {
                id: messageRow
                width: ListView.view.width
                spacing: 10
                // A row scrolled out is kept for another message: keys left
                // in it would come back on that message's link or button,
                // which the student never chose. They stay with the list.
                ListView.onPooled: {
                    if (!ZvKit.holdsKeys(messageRow)) return
                    // The list is the keys' scope: the row's item lets them go
                    // first, or the list would hand them straight back to it.
                    messageRow.Window.activeFocusItem.focus = false
                    list.forceActiveFocus()
                }
                SupportChatDateSeparator {
                    x: 16; width: parent.width - 32
                    visible: model.separator !== ""
                    label: model.separator
                }
                SupportChatRow {
                    x: 16; width: parent.width - 32
                    objectName: "supportChatMessage_" + (model.messageId !== "" ? model.messageId : "local" + model.localId)
                    isUser: model.isUser
                    text: model.text
                    kind: model.kind
                    fileUrl: model.fileUrl
                    time: model.time
                    delivery: model.delivery
                    onLinkTapped: link => chat.openLink(link)
                    onRetry: chat.retry(model.localId)
                }
            }
            footer: Item {
                width: ListView.view.width
                height: chat.hasMore ? 28 : 0
                ZvSpinner { anchors.centerIn: parent; size: 16; visible: chat.loadingMore }
            }
        }
    }

    Rectangle {
        id: inputBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.max(64, field.implicitHeight + 28)
        color: AppColors.surface
        Rectangle { width: parent.width; height: 1; color: AppColors.dark ? "#2E2E33" : "#E6E4DE" }
        Rectangle {
            anchors { left: parent.left; leftMargin: 12; right: send.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            height: Math.max(44, field.implicitHeight + 16)
            radius: Math.min(height / 2, 22)
            color: AppColors.dark ? "#2A2A2E" : "#F4F3F0"
            border.width: field.activeFocus ? 2 : 0
            border.color: AppColors.accentBlue
            C.TextArea {
                id: field
                objectName: "supportChatField"
                anchors { left: parent.left; leftMargin: 16; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                padding: 0
                background: null
                wrapMode: TextEdit.Wrap
                // One to four lines, then it scrolls.
                height: Math.min(implicitHeight, font.pixelSize * 1.5 * 4)
                placeholderText: "Type your message"
                placeholderTextColor: AppColors.textTertiary
                inputMethodHints: Qt.ImhMultiLine
                font.family: "Poppins"; font.pixelSize: 14
                color: AppColors.textPrimary
                Accessible.name: placeholderText
                focus: true
                onTextChanged: if (text !== chat.draft) chat.textEdited(text)
                // Enter sends; Shift+Enter breaks the line.
                Keys.onReturnPressed: event => {
                    if (event.modifiers & Qt.ShiftModifier) { event.accepted = false; return }
                    chat.sendMessage()
                }
                Keys.onEnterPressed: event => {
                    if (event.modifiers & Qt.ShiftModifier) { event.accepted = false; return }
                    chat.sendMessage()
                }
                Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            }
        }
        T.AbstractButton {
            id: send
            objectName: "supportChatSend"
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            width: 44; height: 44
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: "Send"
            TapKeys.onTapped: clicked()
            onClicked: if (!chat.sending) chat.sendMessage()
            background: Rectangle { radius: 22; color: "#FFD400" }
            contentItem: Item {
                ZvSpinner { anchors.centerIn: parent; size: 18; visible: chat.sending; color: "#16140F" }
                Text {
                    anchors.centerIn: parent
                    visible: !chat.sending
                    text: "send"
                    font.family: "Material Icons Round"; font.pixelSize: 20
                    color: "#16140F"
                }
            }
            ZvFocusRing { cornerRadius: 22 }
        }
    }
}
