import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Zolvani

// The chat of a live class beside the player: the pinned message, the choice
// between the room chat and the private chat with the teacher, the messages,
// and the send area or the banner saying why sending is closed.
Item {
    id: panel
    property string classId
    property bool isLightTheme: true
    property bool landscape: false
    // The class page's state: the shared chat field, the voice player and the
    // jumps to the newest message. Without it the panel keeps its own field.
    property var screenState: null
    readonly property bool lightStyle: isLightTheme && !landscape
    readonly property bool isPrivate: ChatProvider.chatMode !== "public"
    // While an on-screen keyboard is up only the messages and the field stay.
    readonly property bool typing: screenState ? screenState.keyboardVisible : false
    // The theme's body text, for other people's messages where the theme shows through.
    readonly property color bodyText: AppTheme.data.textTheme.bodyMedium.color
    objectName: "liveChatPanel"
    Component.onCompleted: ChatProvider.notePanelBuilt()

    function submitChat() {
        const text = field.text.trim()
        if (text.length === 0) { Utils.showToast("Enter comment or select image"); return }
        // The typed text stays when the message could not leave.
        if (ChatProvider.sendMessage(panel.isPrivate, text, panel.classId)) field.text = ""
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        Rectangle {
            objectName: "chatPinnedBox"
            visible: ChatProvider.pinnedMessage.id !== undefined && !panel.typing
            Layout.fillWidth: true
            // At most a quarter of the window; a taller pin scrolls inside.
            Layout.preferredHeight: Math.min(pinnedColumn.implicitHeight + 16,
                                             (panel.Window.window ? panel.Window.window.height : panel.height) * 0.25)
            radius: 12
            color: panel.isLightTheme && panel.landscape ? "#1A1A1A" : "#151F42"
            clip: true
            Flickable {
                objectName: "chatPinnedScroll"
                anchors.fill: parent
                anchors.margins: 8
                contentWidth: width
                contentHeight: pinnedColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                RowLayout {
                    id: pinnedColumn
                    width: parent.width
                    Loader {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        sourceComponent: ChatProvider.pinnedMessage.type === "poll" ? pinnedPoll
                                       : ChatProvider.pinnedMessage.type === "audio" ? pinnedAudio : pinnedText
                    }
                    Text {
                        Layout.alignment: Qt.AlignTop
                        text: "push_pin"; font.family: "Material Icons Round"; font.pixelSize: 18; color: "#F44336"
                    }
                }
            }
            Component {
                id: pinnedPoll
                ChatPollWidget { pinned: true; pollId: ChatProvider.pinnedMessage.pollId || ""; start: ChatProvider.pinnedMessage.timestamp || 0; roomId: panel.classId }
            }
            Component {
                id: pinnedAudio
                ChatAudioBubble { url: ChatProvider.pinnedMessage.text || ""; player: panel.screenState }
            }
            Component {
                id: pinnedText
                ColumnLayout {
                    spacing: 6
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            width: 28; height: 28; radius: 14
                            color: "#F44336"
                            Text { anchors.centerIn: parent; text: "push_pin"; font.family: "Material Icons Round"; font.pixelSize: 18; color: "white" }
                        }
                        Text {
                            objectName: "chatPinnedName"
                            Layout.leftMargin: 8
                            Layout.maximumWidth: 120
                            text: ChatProvider.pinnedMessage.userName || ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: 12
                            font.weight: 700
                            color: panel.isLightTheme ? "#707070" : "#B7B7B7"
                        }
                        Item { width: 12 }
                        Text {
                            objectName: "chatPinnedText"
                            Layout.fillWidth: true
                            visible: ChatProvider.pinnedMessage.type === "text"
                            text: ChatProvider.pinnedMessage.text || ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 12
                            color: "white"
                        }
                    }
                    ChatPicture {
                        objectName: "chatPinnedPicture"
                        visible: ChatProvider.pinnedMessage.type === "image"
                        Layout.leftMargin: (ChatProvider.pinnedMessage.text || "").length > 0 ? 8 : 0
                        Layout.preferredWidth: Math.min(220, panel.width - 60)
                        Layout.preferredHeight: visible ? implicitHeight : 0
                        value: ChatProvider.pinnedMessage.type === "image" ? (ChatProvider.pinnedMessage.text || "") : ""
                    }
                }
            }
        }

        RowLayout {
            objectName: "chatModeRow"
            visible: !panel.typing
            Layout.alignment: Qt.AlignRight
            // Clear of the panel's edge, like the rest of its rows.
            Layout.rightMargin: 8
            spacing: 8
            Text {
                text: "Select Chat Type: "
                color: panel.lightStyle ? "#0F172A" : "white"
                font.family: "Poppins"; font.pixelSize: 13
            }
            ZvDropdown {
                id: selector
                objectName: "chatModeSelector"
                // Compact: the messages keep the room.
                implicitHeight: 34
                items: ["public", "self_chat"]
                value: ChatProvider.chatMode
                labelOf: mode => mode === "public" ? "Public" : "Self Chat"
                // The room keeps the student in the private chat: say why and close the menu.
                onMenuOpened: {
                    if (!ChatProvider.privateOnly) return
                    selector.menu.close()
                    MyWidget.showInfoSnackBar(panel, "Private only chat enabled can't switch to public")
                }
                onChanged: mode => {
                    if (!(mode === "public" && ChatProvider.privateOnly)) ChatProvider.setChatMode(mode)
                }
            }
        }

        ListView {
            id: list
            objectName: "chatMessageList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 6
            topMargin: 8
            bottomMargin: 8
            model: ChatProvider.shownMessages
            // On the class page the page says when to jump; alone, every new row does.
            onCountChanged: if (!panel.screenState) Qt.callLater(list.positionViewAtEnd)
            // A list read to its end stays there when it gets shorter (a keyboard
            // coming up); one scrolled back keeps its place.
            // Scrolling decides it, not the moves the list makes while it settles
            // into a new height.
            property bool followsEnd: true
            property bool settling: false
            function settle() {
                if (list.followsEnd && list.count > 0) list.positionViewAtEnd()
                list.settling = false
            }
            onContentYChanged: if (!settling) followsEnd = contentY + height >= originY + contentHeight - 1
            onHeightChanged: {
                settling = true
                Qt.callLater(list.settle)
            }
            Connections {
                target: panel.screenState
                // A list not laid out yet (a panel just shown) jumps once it has its height.
                function onScrollChatToEnd() {
                    list.followsEnd = true
                    Qt.callLater(list.positionViewAtEnd)
                }
            }
            delegate: Loader {
                required property var message
                required property int index
                readonly property var modelData: message
                width: ListView.view.width
                sourceComponent: modelData.type === "poll" ? pollItem : modelData.type === "pdf" ? emptyItem
                               : modelData.type === "audio" ? audioItem : bubble
                Component { id: emptyItem; Item { height: 0 } }
                Component {
                    id: audioItem
                    ChatAudioBubble { url: modelData.text || ""; player: panel.screenState }
                }
                Component {
                    id: pollItem
                    ChatPollWidget { pollId: modelData.pollId || ""; start: modelData.timestamp; roomId: panel.classId }
                }
                Component {
                    id: bubble
                    Rectangle {
                        objectName: "chatMessage_" + modelData.id
                        implicitHeight: bubbleRow.implicitHeight + 12 + (picture.visible ? picture.height + 6 : 0)
                        radius: 16
                        color: modelData.isRoom ? Qt.rgba(0x15 / 255, 0x1F / 255, 0x42 / 255, 0.9)
                             : panel.lightStyle ? "transparent" : "#AF1A1A1A"
                        ChatPicture {
                            id: picture
                            visible: modelData.type === "image"
                            anchors { left: parent.left; top: bubbleRow.bottom; topMargin: 6; leftMargin: modelData.text.length > 0 ? 14 : 6 }
                            width: Math.min(220, parent.width - 28)
                            height: implicitHeight
                            value: modelData.type === "image" ? modelData.text : ""
                        }
                        RowLayout {
                            id: bubbleRow
                            anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 6; margins: 6 }
                            spacing: 6
                            Rectangle {
                                width: 26; height: 26; radius: 13
                                color: index === 0 ? "transparent" : ChatProvider.senderColor(modelData.userId)
                                Text {
                                    visible: index === 0
                                    anchors.centerIn: parent
                                    text: "person"
                                    font.family: "Material Icons Round"
                                    font.pixelSize: 22
                                    color: panel.lightStyle ? "#707070" : "white"
                                }
                                Text {
                                    visible: index !== 0
                                    anchors.centerIn: parent
                                    text: Utils.getNameChar(modelData.userName || "Guest User")
                                    textFormat: Text.PlainText
                                    color: "white"
                                }
                            }
                            Text {
                                Layout.maximumWidth: 120
                                text: modelData.userName
                                textFormat: Text.PlainText
                                font.bold: true
                                elide: Text.ElideRight
                                color: modelData.isRoom ? (panel.isLightTheme && panel.landscape ? "#B3FFFFFF" : "white")
                                     : panel.lightStyle ? "#707070" : panel.isLightTheme ? "#B3FFFFFF" : "#B7B7B7"
                            }
                            Text {
                                Layout.fillWidth: true
                                text: modelData.type === "text" ? modelData.text : ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: modelData.isRoom ? (panel.isLightTheme ? "#E6FFFFFF" : "white")
                                     : panel.isLightTheme && panel.landscape ? "white" : panel.bodyText
                            }
                            Text {
                                objectName: modelData.isOwn ? "chatDelete" : "chatReport"
                                text: modelData.isOwn ? "delete_forever" : "report"
                                font.family: "Material Icons Round"
                                font.pixelSize: 16
                                color: modelData.isOwn ? "#F44336" : "#F3AD4D"
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: {
                                        if (modelData.isOwn) ChatProvider.deleteChatMessage(modelData.id, panel.classId || "0", panel.isPrivate)
                                        else { reportDialog.userId = modelData.userId; reportDialog.userName = modelData.userName; reportDialog.open() }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            id: sendArea
            Layout.fillWidth: true
            Layout.preferredHeight: ChatProvider.canSendChat ? 48 : (ChatProvider.chatLockMessage.length > 0 ? banner.implicitHeight + 20 : 0)
            radius: 24
            color: panel.lightStyle ? "#F1F4F9" : (panel.landscape && ChatProvider.canSendChat ? "#BF000000" : "#1E2433")
            border.color: panel.lightStyle ? "#E2E8F0" : (panel.landscape && ChatProvider.canSendChat ? "#33FFFFFF" : "#344064")
            border.width: 1
            RowLayout {
                objectName: "chatInputRow"
                visible: ChatProvider.canSendChat
                anchors { fill: parent; leftMargin: 12; rightMargin: 6 }
                Text { visible: panel.isPrivate; text: "lock"; font.family: "Material Icons Round"; color: panel.lightStyle ? "#EA9100" : "#FFB14A" }
                TextField {
                    id: field
                    objectName: "chatField"
                    Layout.fillWidth: true
                    placeholderText: panel.isPrivate ? "Send private message..." : "Send a message..."
                    placeholderTextColor: panel.lightStyle ? "#94A3B8" : "#73FFFFFF"
                    color: panel.lightStyle ? "#0F172A" : "white"
                    background: null
                    EnterKey.type: Qt.EnterKeySend
                    // A held Return sends once.
                    TapKeys.enabled: true
                    onAccepted: panel.submitChat()
                    // One text for both layouts' fields; a refused message comes back through it.
                    onTextChanged: if (panel.screenState && panel.screenState.composerText !== text) panel.screenState.composerText = text
                    Component.onCompleted: if (panel.screenState) text = panel.screenState.composerText
                    Connections {
                        target: panel.screenState
                        function onComposerTextChanged() {
                            if (field.text !== panel.screenState.composerText) field.text = panel.screenState.composerText
                        }
                    }
                }
                Rectangle {
                    objectName: "chatSendButton"
                    readonly property bool filled: field.text.trim().length > 0
                    width: 36; height: 36; radius: 18
                    color: filled ? "#0066EB" : (panel.lightStyle ? "#E2E8F0" : "#14FFFFFF")
                    Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 180 } }
                    Text {
                        anchors.centerIn: parent
                        text: "send"
                        font.family: "Material Icons Round"
                        color: parent.filled ? "white" : (panel.lightStyle ? "#94A3B8" : "#59FFFFFF")
                    }
                    MouseArea { anchors.fill: parent; onClicked: { panel.submitChat(); field.focus = false } }
                }
            }
            RowLayout {
                id: banner
                objectName: "chatLockBanner"
                visible: !ChatProvider.canSendChat && ChatProvider.chatLockMessage.length > 0
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
                Item { Layout.fillWidth: true }
                Text { text: "lock_outline"; font.family: "Material Icons Round"; color: panel.lightStyle ? "#EA9100" : "#FFB14A" }
                Text {
                    objectName: "chatLockText"
                    Layout.maximumWidth: panel.width - 120
                    text: ChatProvider.chatLockMessage
                    wrapMode: Text.Wrap
                    color: panel.lightStyle ? "#64748B" : "#B3FFFFFF"
                }
                Text {
                    objectName: "chatRetry"
                    visible: ChatProvider.isChatUnavailable
                    text: "Retry"
                    color: "#0066EB"
                    MouseArea { anchors.fill: parent; onClicked: ChatProvider.retry() }
                }
                Item { Layout.fillWidth: true }
            }
        }
    }

    Dialog {
        id: reportDialog
        property string userId
        property string userName
        anchors.centerIn: parent
        width: Math.min(320, panel.width - 32)
        modal: true
        title: "Report User"
        contentItem: Text { text: "Are you sure you want to report " + reportDialog.userName + "?"; wrapMode: Text.Wrap }
        footer: RowLayout {
            Button { text: "Cancel"; onClicked: reportDialog.close() }
            Button {
                text: "Report"
                onClicked: {
                    reportDialog.close()
                    if (ChatProvider.reportUserEvent(panel.classId, reportDialog.userId, reportDialog.userName))
                        ToastController.showPlainSnackBar("User has been reported!", 4000)
                }
            }
        }
    }
}
