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

    ChannelWalkthrough { id: walkthrough }
    // Once the chat knows its channel, the first visit ever gets the tour.
    Connections {
        target: chatScreen.chat
        function onChanged() { if (chatScreen.chat.channelId !== "") walkthrough.maybeStart() }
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

    // Where the tour points at the posts: a band a little below the middle.
    Item {
        id: postsAnchor
        x: 14; width: parent.width - 28; height: 120
        y: parent.height / 2 + parent.height / 20 - height / 2
    }

    // The tour: a dimmed window, a ring round what the step is about and a
    // card beside it. Enter or a tap goes on, Escape skips the rest.
    FocusScope {
        id: tour
        objectName: "channelWalkthrough"
        anchors.fill: parent
        z: 10
        visible: walkthrough.step >= 0
        readonly property Item target: walkthrough.anchor === "channel" ? pill
                                     : walkthrough.anchor === "search" ? searchButton : postsAnchor
        // Placed again whenever the window or the target moves: a resize
        // mid-step moves the ring and its card with what they point at.
        readonly property rect targetRect: walkthrough.step >= 0 && width > 0 && height > 0
                                           ? placeOf(target, target.x, target.y, target.width, target.height) : Qt.rect(0, 0, 0, 0)
        function placeOf(item, x, y, w, h) { return item.mapToItem(tour, 0, 0, w, h) }
        // Put away, it lets go of the keys before the page takes them: the
        // page would hand them straight back to its last focused child, this
        // hidden card, which swallows Tab and Escape.
        onVisibleChanged: {
            if (visible) {
                forceActiveFocus()
                return
            }
            focus = false
            page.forceActiveFocus()
        }
        Keys.onReturnPressed: walkthrough.next()
        Keys.onEnterPressed: walkthrough.next()
        Keys.onEscapePressed: walkthrough.skip()
        // Tab stays among the card's buttons: what lies under the dim is not
        // the student's to reach until the tour is over.
        Keys.onTabPressed: (event) => { event.accepted = true; cycle(1) }
        Keys.onBacktabPressed: (event) => { event.accepted = true; cycle(-1) }
        function cycle(by) {
            const buttons = []
            for (let i = 0; i < tourButtons.count; ++i) {
                const button = tourButtons.itemAt(i)
                if (button && button.visible) buttons.push(button)
            }
            if (buttons.length === 0) return
            let at = buttons.findIndex(b => b.activeFocus)
            at = at < 0 ? (by > 0 ? 0 : buttons.length - 1) : (at + by + buttons.length) % buttons.length
            buttons[at].forceActiveFocus(Qt.TabFocusReason)
        }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.55)
            TapHandler { onTapped: walkthrough.next() }
        }
        Rectangle {
            x: tour.targetRect.x - 4; y: tour.targetRect.y - 4
            width: tour.targetRect.width + 8; height: tour.targetRect.height + 8
            radius: Math.min(height / 2, 24)
            color: "transparent"
            border.width: 2; border.color: "white"
        }
        Rectangle {
            id: tourCard
            objectName: "walkthroughCard"
            readonly property bool wide: walkthrough.anchor === "posts"
            width: wide ? tour.width - 28 : Math.min(320, tour.width - 28)
            height: tourColumn.implicitHeight + 32
            x: wide ? 14 : Math.max(14, Math.min(tour.targetRect.x, tour.width - width - 14))
            y: wide ? Math.max(8, tour.targetRect.y - height - 12) : tour.targetRect.y + tour.targetRect.height + 12
            radius: 16
            color: AppColors.card
            border.width: 0.8; border.color: AppColors.incomingBorder
            Column {
                id: tourColumn
                x: 16; y: 16; width: parent.width - 32
                spacing: 8
                Text {
                    objectName: "walkthroughTitle"
                    width: parent.width
                    text: walkthrough.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 16; font.weight: Font.Bold; color: AppColors.textPrimary
                }
                Text {
                    width: parent.width
                    text: walkthrough.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 14; lineHeight: 1.3; color: AppColors.textSecondary
                }
                Row {
                    anchors.right: parent.right
                    spacing: 8
                    Repeater {
                        id: tourButtons
                        model: [{"name": "walkthroughSkip", "label": "Skip", "primary": false},
                                {"name": "walkthroughNext", "label": "Next", "primary": true}]
                        delegate: T.AbstractButton {
                            required property var modelData
                            objectName: modelData.name
                            visible: !(modelData.name === "walkthroughSkip" && walkthrough.lastStep)
                            readonly property string label: modelData.name === "walkthroughNext" && walkthrough.lastStep ? "Got it" : modelData.label
                            width: labelText.implicitWidth + 28; height: 36
                            focusPolicy: Qt.TabFocus
                            // A button taking Tab would move on by the window's
                            // chain, out from under the card.
                            Keys.onTabPressed: (event) => { event.accepted = true; tour.cycle(1) }
                            Keys.onBacktabPressed: (event) => { event.accepted = true; tour.cycle(-1) }
                            Accessible.role: Accessible.Button
                            Accessible.name: label
                            function act() { if (modelData.name === "walkthroughSkip") walkthrough.skip(); else walkthrough.next() }
                            TapKeys.onTapped: act()
                            onClicked: act()
                            background: Rectangle { radius: 18; color: modelData.primary ? "#0066EB" : "transparent" }
                            contentItem: Text {
                                id: labelText
                                text: parent.label
                                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                font.pixelSize: 14; font.weight: Font.DemiBold
                                color: parent.modelData.primary ? "white" : AppColors.textSecondary
                            }
                            ZvFocusRing { cornerRadius: 18 }
                        }
                    }
                }
            }
        }
    }
}
