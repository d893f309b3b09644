import QtQuick
import QtQuick.Templates as T
import Zolvani

// The channel chat: the open channel's messages, newest at the bottom, with
// the unread divider, the pinned bar, jumps with a short highlight and the
// message actions. A channel has no composer: its bottom bar stays empty;
// another chat writes in the composer.
Item {
    id: screen
    objectName: "dailyChatScreen"
    property string initialChannelId
    property string initialMessageId
    property string searchQuery
    property var zvRouteKey: 0
    readonly property alias chat: chatState

    DailyChatScreenState {
        id: chatState
        initialChannelId: screen.initialChannelId
        initialMessageId: screen.initialMessageId
        searchQuery: screen.searchQuery
    }

    ChatBackground { anchors.fill: parent }

    Text {
        visible: chatState.phase === "failed"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: chatState.errorText
        color: "#94A3B8"
    }
    Rectangle {
        visible: chatState.phase === "loading" || (chatState.phase === "ready" && chatState.messagesLoading)
        anchors.centerIn: parent
        width: 32; height: 32; radius: 16
        color: "transparent"
        border.width: 3; border.color: "#0066EB"
    }

    ListView {
        id: list
        objectName: "chatList"
        visible: chatState.phase === "ready" && !chatState.messagesLoading
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: composerBar.visible ? composerBar.top : parent.bottom }
        topMargin: chatState.showsPinnedBar ? 76 : 8
        bottomMargin: 8
        model: chatState.rows
        verticalLayoutDirection: ListView.BottomToTop
        clip: true
        keyNavigationEnabled: false
        activeFocusOnTab: false
        delegate: ChatMessageRow {
            id: row
            width: ListView.view.width
            channelName: chatState.channelName
            highlighted: messageId !== "" && messageId === chatState.highlightedMessageId
            // Counted once at least half of it is on screen.
            readonly property bool halfShown: {
                const top = Math.max(y, list.contentY)
                const bottom = Math.min(y + height, list.contentY + list.height)
                return height > 0 && (bottom - top) >= height / 2
            }
            onHalfShownChanged: if (halfShown && (kind === "message" || kind === "poll")) chatState.seen(messageId)
            Component.onCompleted: if (halfShown && (kind === "message" || kind === "poll")) chatState.seen(messageId)
            onReact: (id, emoji) => chatState.react(id, emoji)
            onVote: (id, index) => chatState.vote(id, index)
            onShare: (message) => chatState.shareMessage(message.id)
            onNoticeTap: (target) => chatState.jumpTo(target)
            onMenuRequested: (message, bubble) => contextMenu.openFor(message, bubble)
        }
        // How far the newest row's bottom lies below the window: its own
        // place when it has a delegate, as the content's extent is an
        // estimate while rows come and go beyond the window.
        readonly property real offsetFromNewest: {
            const newest = count > 0 ? itemAtIndex(0) : null
            const end = newest ? newest.y + newest.height : originY + contentHeight
            return Math.max(0, end - contentY - height)
        }
        onOffsetFromNewestChanged: chatState.setOffsetFromNewest(offsetFromNewest)
        NumberAnimation {
            id: toNewest
            target: list; property: "contentY"
            duration: ThemeSettings.reduceMotion ? 0 : 300; easing.type: Easing.OutCubic
            // The far end was an estimate while rows beyond the window had
            // no delegate yet; the view knows it once it gets there.
            onFinished: if (list.offsetFromNewest >= 1) list.positionViewAtBeginning()
        }
        function scrollToNewest() {
            toNewest.stop()
            toNewest.to = list.originY + list.contentHeight + list.bottomMargin - list.height
            toNewest.start()
        }
        // When the rows are laid out afresh (a first fill, a list emptied),
        // away from the newest end the message in the middle of the window
        // stays there; single rows coming and going move nothing.
        property string keptId
        Connections {
            target: chatState.rows
            function onModelAboutToBeReset() {
                if (list.keptId !== "" || list.offsetFromNewest < 100) return
                const row = list.indexAt(list.width / 2, list.contentY + list.height / 2)
                if (row >= 0) list.keptId = chatState.rows.messageAt(row).id || ""
            }
            function onModelReset() { if (list.keptId !== "") Qt.callLater(list.restoreKept) }
        }
        function restoreKept() {
            const row = chatState.rows.indexOfMessage(list.keptId)
            list.keptId = ""
            if (row >= 0) list.positionViewAtIndex(row, ListView.Center)
        }
        Connections {
            target: chatState
            function onScrollToNewestRequested() { Qt.callLater(list.scrollToNewest) }
            function onJumpRequested() {
                if (chatState.pendingJumpIndex < 0) return
                list.positionViewAtIndex(chatState.pendingJumpIndex, ListView.Center)
            }
        }
    }

    // Only a chat that is not a channel has a composer.
    Loader {
        id: composerBar
        active: chatState.phase === "ready" && !chatState.isChannel
        visible: active
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: item ? item.implicitHeight : 0
        sourceComponent: Component { ChatComposerBar { cubit: chatState.chatCubit } }
    }

    T.AbstractButton {
        objectName: "scrollToBottom"
        visible: list.visible && chatState.showScrollToBottom
        anchors { right: parent.right; rightMargin: 16; bottom: composerBar.visible ? composerBar.top : parent.bottom; bottomMargin: 16 }
        width: 40; height: 40
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: "Newest messages"
        TapKeys.onTapped: list.scrollToNewest()
        onClicked: list.scrollToNewest()
        background: Rectangle { radius: 20; color: AppColors.card; border.width: 0.6; border.color: AppColors.incomingBorder }
        contentItem: Text { text: "keyboard_arrow_down"; font.family: "Material Icons Round"; font.pixelSize: 24; color: AppColors.textPrimary; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        ZvFocusRing { cornerRadius: 20 }
    }

    PinnedMessagesBar {
        x: 8; y: 8; width: parent.width - 16
        visible: chatState.showsPinnedBar
        pins: chatState.pinnedMessages
        onJump: (id) => chatState.jumpTo(id)
        onOpenList: screen.openPinnedSheet()
    }

    // The sheet closes first; the jump waits until the events of its closing are done.
    function openPinnedSheet() {
        ZvSheets.show(screen, pinnedSheet, {rows: chatState.pinnedSheetRows(),
                                            chosenCallback: function(id) { Qt.callLater(chatState.jumpTo, id) }},
                      {scroll: false, maxFraction: 0.6}, null)
    }
    Component { id: pinnedSheet; PinnedMessagesSheet { } }

    Rectangle {
        objectName: "searchResults"
        visible: screen.searchQuery.trim() !== ""
        anchors.top: parent.top; anchors.topMargin: 8
        anchors.right: parent.right; anchors.rightMargin: 12
        width: results.implicitWidth + 20; height: results.implicitHeight + 8; radius: 12
        color: AppColors.card
        Text { id: results; anchors.centerIn: parent; text: chatState.rows.resultLabel; font.pixelSize: 12; font.weight: Font.DemiBold; color: AppColors.textPrimary }
    }

    MessageContextMenu {
        id: contextMenu
        blurSource: list
        // The live channel may edit, react to or take back the message while
        // its menu is open: the menu holds the message as it now is, and
        // closes once it is gone, as it then has nothing left to act on.
        Connections {
            target: chatState.rows
            function onLaidOut() {
                if (!contextMenu.visible) return
                const now = chatState.rows.currentMessage(contextMenu.message.id || "")
                if (now.id === undefined) contextMenu.close()
                else contextMenu.message = now
            }
        }
        onReact: (emoji) => chatState.react(contextMenu.message.id, emoji)
        onCopy: chatState.copyMessage(contextMenu.message.id)
        onShare: chatState.shareMessage(contextMenu.message.id)
        onRemove: {
            const id = contextMenu.message.id
            screen.deleteAskId = id
            screen.deleteAsk = ZvSheets.confirm(screen, "Delete Message", "Are you sure you want to delete this message?",
                                                "Delete", "Cancel", {destructive: true}, function(yes) {
                screen.deleteAsk = null
                if (yes) chatState.deleteMessage(id)
            })
        }
    }
    // The question about a message taken back meanwhile (by the channel or
    // on another device) has nothing left to ask about: it goes with it.
    property var deleteAsk: null
    property string deleteAskId
    Connections {
        target: screen.deleteAsk ? chatState.rows : null
        function onLaidOut() {
            if (screen.deleteAsk && chatState.rows.currentMessage(screen.deleteAskId).id === undefined)
                screen.deleteAsk.done(undefined)
        }
    }
}
