import QtQuick
import QtQuick.Templates as T
import Zolvani

// The channel full screen: a back pill when there is a page to go back to,
// the channel's name and subscribers, a search of its messages, and the
// chat below.
FocusScope {
    id: page
    objectName: "standaloneDailyChatPage"
    property string channelId
    property string initialMessageId
    property var zvRouteKey: 0
    property bool searching: false
    focus: true
    Keys.onEscapePressed: (event) => {
        if (page.searching) { page.searching = false; search.text = ""; event.accepted = true }
        else event.accepted = AppRouter.maybePop()
    }

    DailyChatScreen {
        id: chatScreen
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        initialChannelId: page.channelId
        initialMessageId: page.initialMessageId
        searchQuery: page.searching ? search.text : ""
    }

    Rectangle {
        id: header
        width: parent.width; height: 60
        color: AppColors.surface
        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 12; spacing: 10
            T.AbstractButton {
                id: back
                objectName: "channelBack"
                visible: AppRouter.canPop
                width: 40; height: 40
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.Button
                Accessible.name: "Back"
                TapKeys.onTapped: AppRouter.maybePop()
                onClicked: AppRouter.maybePop()
                background: Rectangle { radius: 20; color: AppColors.softBg }
                contentItem: Text { text: "‹"; font.pixelSize: 26; color: AppColors.textPrimary; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                ZvFocusRing { cornerRadius: 20 }
            }
            // The channel's name and subscribers; opens what the channel shared.
            T.AbstractButton {
                id: pill
                objectName: "channelPill"
                visible: !page.searching
                height: 44; width: pillColumn.width + 28
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.Button
                Accessible.name: chatScreen.chat.channelName || "Vantro"
                function openShared() {
                    const chat = chatScreen.chat
                    if (chat.channelId === "") return
                    const args = {"channelId": chat.channelId, "channelName": chat.channelName,
                                  "channelAvatarUrl": chat.channelAvatarUrl, "subscriberCount": chat.subscriberCount,
                                  "isMuted": chat.isMuted}
                    if (chat.mutedUntil && !isNaN(chat.mutedUntil.getTime())) args.mutedUntil = chat.mutedUntil
                    AppRouter.pushNamed("SharedContentRoute", args)
                }
                TapKeys.onTapped: openShared()
                onClicked: openShared()
                background: Rectangle { radius: 22; color: AppColors.softBg }
                contentItem: Item {
                    Column {
                        id: pillColumn
                        anchors.verticalCenter: parent.verticalCenter
                        x: 14
                        Text { text: chatScreen.chat.channelName || "Vantro"; font.pixelSize: 15; font.weight: Font.Bold; color: AppColors.textPrimary }
                        Text {
                            objectName: "subscriberLine"
                            visible: text !== ""
                            text: chatScreen.chat.subscriberLabel
                            font.pixelSize: 12; color: AppColors.textSecondary
                        }
                    }
                }
                ZvFocusRing { cornerRadius: 22 }
            }
            Rectangle {
                visible: page.searching
                width: header.width - 12 - (back.visible ? 50 : 0) - 70; height: 40; radius: 20
                color: AppColors.softBg
                TextInput {
                    id: search
                    objectName: "channelSearch"
                    anchors.fill: parent; anchors.leftMargin: 16; anchors.rightMargin: 16
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: 15; color: AppColors.textPrimary
                    activeFocusOnTab: true
                    Text { visible: search.text === ""; anchors.verticalCenter: parent.verticalCenter; text: "Search messages"; color: AppColors.textTertiary; font.pixelSize: 15 }
                }
            }
        }
        T.AbstractButton {
            id: searchButton
            objectName: "channelSearchButton"
            anchors.right: parent.right; anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 40; height: 40
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: page.searching ? "Close search" : "Search"
            function toggle() {
                page.searching = !page.searching
                if (page.searching) search.forceActiveFocus()
                else search.text = ""
            }
            TapKeys.onTapped: toggle()
            onClicked: toggle()
            background: Rectangle { radius: 20; color: AppColors.softBg }
            contentItem: Text { text: page.searching ? "✕" : "⌕"; font.pixelSize: 18; color: AppColors.textPrimary; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
            ZvFocusRing { cornerRadius: 20 }
        }
    }
}
