import QtQuick
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import Zolvani

// Over a blurred, dimmed chat: seven quick reactions and the full picker, the pressed message and its
// actions ("Copy", "Share", and "Delete" for the student's own). It acts on
// nothing itself: the host gets the choice, then the menu closes. Escape or
// a tap on the backdrop closes it without a choice.
FocusScope {
    id: menu
    objectName: "messageContextMenu"
    property var message: ({})
    property real pressedTop: 0
    property real pressedHeight: 0
    signal react(string emoji)
    signal copy()
    signal share()
    signal remove()
    signal closed()
    readonly property bool mine: message.isMe === true
    readonly property real previewTop: ChannelFormat.menuPreviewTop(pressedTop, pressedHeight, height, 0, 0, mine)
    visible: false
    anchors.fill: parent
    z: 1000

    // The bubble the menu was opened from: the keyboard goes back to it, not
    // to a button of the hidden menu.
    property Item opener: null
    // What the menu blurs under its dim: a still copy taken as it opens.
    property Item blurSource: null
    property point blurAt: Qt.point(0, 0)
    // Once open, the picker stays until the menu closes.
    property bool showPicker: false
    readonly property bool blurs: visible && blurSource !== null && GraphicsInfo.api !== GraphicsInfo.Software

    function openFor(msg, bubble) {
        message = msg
        opener = bubble
        const at = bubble.mapToItem(menu.parent, 0, 0)
        pressedTop = at.y
        pressedHeight = bubble.height
        showPicker = false
        if (blurSource) {
            blurAt = blurSource.mapToItem(menu, 0, 0)
            chatCopy.scheduleUpdate()
        }
        open = true
        visible = true
        play(1)
        quick.itemAt(0).forceActiveFocus(Qt.TabFocusReason)
    }
    function close() {
        if (!open) return
        open = false
        if (opener) opener.forceActiveFocus(Qt.OtherFocusReason)
        opener = null
        closed()
        play(0)
    }
    function choose(action) {
        // A second tap while the menu closes chooses nothing more.
        if (!open) return
        close()
        action()
    }

    // Open while it takes choices; it stays on screen while it closes.
    property bool open: false
    // Opening and closing take 220 ms (backwards to close): the column grows
    // in with a slight overshoot and the backdrop fades; at once with less
    // motion asked.
    property real shown: 0
    readonly property real grown: 1 + 2.70158 * Math.pow(shown - 1, 3) + 1.70158 * Math.pow(shown - 1, 2)
    readonly property real faded: 1 - Math.pow(1 - shown, 3)
    function play(to) {
        motion.stop()
        motion.from = shown
        motion.to = to
        motion.duration = AppTheme.reduceMotion ? 0 : 220 * Math.abs(to - shown)
        motion.start()
    }
    NumberAnimation {
        id: motion
        target: menu
        property: "shown"
        onFinished: if (!menu.open) {
            menu.visible = false
            menu.showPicker = false
        }
    }
    Keys.onEscapePressed: close()
    // Tab goes round the menu: past its last control to its first and back,
    // never to the chat under the dim.
    Item {
        id: headStop
        activeFocusOnTab: menu.visible
        onActiveFocusChanged: if (activeFocus) tailStop.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
    }

    ShaderEffectSource {
        id: chatCopy
        sourceItem: menu.blurs ? menu.blurSource : null
        width: menu.blurSource ? menu.blurSource.width : 0
        height: menu.blurSource ? menu.blurSource.height : 0
        live: false
        visible: false
    }
    GaussianBlur {
        objectName: "menuBlur"
        visible: menu.blurs
        x: menu.blurAt.x; y: menu.blurAt.y
        width: chatCopy.width; height: chatCopy.height
        source: chatCopy
        radius: 4
        samples: 9
        opacity: menu.faded
    }
    Rectangle {
        anchors.fill: parent
        opacity: menu.faded
        color: Qt.rgba(0, 0, 0, AppColors.dark ? 0.65 : 0.40)
        TapHandler { onTapped: menu.close() }
    }
    Column {
        id: column
        y: menu.previewTop - 52
        x: menu.mine ? menu.width - width - 16 : 16
        spacing: 8
        scale: menu.grown
        opacity: menu.faded
        transformOrigin: menu.mine ? Item.TopRight : Item.TopLeft
        Rectangle {
            objectName: "quickReactions"
            width: reactions.width + 16; height: reactions.height + 8
            radius: 30
            color: AppColors.dark ? "#1E2433" : "white"
            border.width: 0.8; border.color: AppColors.dark ? "#263044" : "#E2E8F0"
            Row {
                id: reactions
                x: 8; y: 4
                Repeater {
                    id: quick
                    model: ChannelFormat.quickReactions()
                    delegate: T.AbstractButton {
                        id: emojiButton
                        required property string modelData
                        objectName: "quickReaction"
                        width: 38; height: 36
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData
                        function pick() {
                            const celebrate = ChannelFormat.shouldCelebrate(modelData, menu.message.reactions || [])
                            if (celebrate) ConfettiOverlay.burst(emojiButton)
                            menu.choose(() => menu.react(modelData))
                        }
                        TapKeys.onTapped: pick()
                        onClicked: pick()
                        contentItem: Text { text: emojiButton.modelData; font.pixelSize: 24; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                        ZvFocusRing { cornerRadius: 18 }
                    }
                }
                T.AbstractButton {
                    id: more
                    objectName: "moreReactions"
                    width: 36; height: 36
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: "More reactions"
                    function openPicker() { menu.showPicker = true }
                    TapKeys.onTapped: openPicker()
                    onClicked: openPicker()
                    contentItem: Item {
                        Rectangle {
                            anchors.centerIn: parent
                            width: 32; height: 32; radius: 16
                            color: AppColors.dark ? "#263044" : "#F1F5F9"
                            Text {
                                anchors.centerIn: parent
                                text: "expand_more"; font.family: "Material Icons Round"; font.pixelSize: 20
                                color: AppColors.dark ? "#94A3B8" : "#64748B"
                            }
                        }
                    }
                    ZvFocusRing { cornerRadius: 18 }
                }
            }
        }
        Item { width: 1; height: menu.pressedHeight }
        Rectangle {
            objectName: "menuActions"
            width: 220; height: actions.height + 8
            radius: 16
            color: AppColors.dark ? "#1E2433" : "white"
            border.width: 0.8; border.color: AppColors.dark ? "#263044" : "#E2E8F0"
            Column {
                id: actions
                y: 4
                width: parent.width
                Repeater {
                    model: menu.mine ? ["Copy", "Share", "Delete"] : ["Copy", "Share"]
                    delegate: T.AbstractButton {
                        id: action
                        required property string modelData
                        objectName: "menuAction"
                        width: actions.width; height: 44
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData
                        function run() {
                            if (modelData === "Copy") menu.choose(() => menu.copy())
                            else if (modelData === "Share") menu.choose(() => menu.share())
                            else menu.choose(() => menu.remove())
                        }
                        TapKeys.onTapped: run()
                        onClicked: run()
                        contentItem: Text {
                            leftPadding: 16
                            text: action.modelData
                            font.pixelSize: 15; font.letterSpacing: 0.1
                            font.weight: action.modelData === "Delete" ? Font.DemiBold : Font.Medium
                            color: action.modelData === "Delete" ? "#EF4444" : (AppColors.dark ? "#F8FAFC" : "#0F172A")
                            verticalAlignment: Text.AlignVCenter
                        }
                        ZvFocusRing { cornerRadius: 10 }
                    }
                }
            }
        }
    }

    // The full picker along the bottom edge, made when it is first asked for.
    Loader {
        id: pickerPanel
        active: menu.showPicker
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 350
        onLoaded: item.forceActiveFocus()
        sourceComponent: FocusScope {
            id: panel
            objectName: "emojiPickerPanel"
            EmojiPicker { id: picker }
            function pick(emoji) {
                if (ChannelFormat.shouldCelebrate(emoji, menu.message.reactions || [])) ConfettiOverlay.burst(menu)
                picker.choose(emoji)
                menu.choose(() => menu.react(emoji))
            }
            // A tap on the panel's free parts stays on it.
            TapHandler {}
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: AppColors.dark ? "#1C2733" : "white"
                Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 20; color: parent.color }
            }
            Rectangle {
                id: handle
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8; width: 36; height: 4; radius: 2
                color: AppColors.dark ? Qt.rgba(1, 1, 1, 0.24) : Qt.rgba(0, 0, 0, 0.12)
            }
            Rectangle {
                id: tabBar
                y: 16; width: parent.width; height: 46
                color: AppColors.dark ? "#1E2433" : "#F1F5F9"
                Row {
                    id: tabRow
                    Repeater {
                        model: picker.tabIcons
                        delegate: T.AbstractButton {
                            id: tabButton
                            required property string modelData
                            required property int index
                            objectName: "emojiTab" + index
                            width: Math.min(48, (tabBar.width - tones.width) / picker.tabIcons.length); height: 46
                            focusPolicy: Qt.TabFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: picker.tabs[index]
                            readonly property bool chosen: picker.tab === index
                            TapKeys.onTapped: picker.tab = index
                            onClicked: picker.tab = index
                            contentItem: Text {
                                text: tabButton.modelData
                                font.pixelSize: 20
                                opacity: tabButton.chosen ? 1 : 0.55
                                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                            }
                            Rectangle {
                                visible: tabButton.chosen
                                anchors.bottom: parent.bottom
                                width: parent.width; height: 2
                                color: "#0066EB"
                            }
                            ZvFocusRing { cornerRadius: 8 }
                        }
                    }
                }
                // The skin tone of the hands and faces that take one.
                Row {
                    id: tones
                    anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                    Repeater {
                        model: picker.skinTones
                        delegate: T.AbstractButton {
                            id: toneButton
                            required property string modelData
                            required property int index
                            objectName: "skinTone" + index
                            width: 24; height: 34
                            focusPolicy: Qt.TabFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: index === 0 ? "No skin tone" : "Skin tone " + index
                            TapKeys.onTapped: picker.skinTone = index
                            onClicked: picker.skinTone = index
                            background: Rectangle { radius: 6; color: picker.skinTone === toneButton.index ? Qt.alpha("#0066EB", 0.2) : "transparent" }
                            contentItem: Text { text: toneButton.modelData; font.pixelSize: 16; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                            ZvFocusRing { cornerRadius: 6 }
                        }
                    }
                }
            }
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: tabBar.bottom; bottom: parent.bottom }
                color: AppColors.dark ? "#161C2C" : "white"
                Text {
                    objectName: "emojiPickerEmpty"
                    visible: picker.emptyText !== ""
                    anchors.centerIn: parent
                    text: picker.emptyText
                    font.pixelSize: 15; color: AppColors.dark ? "#94A3B8" : "#64748B"
                }
                GridView {
                    id: grid
                    objectName: "emojiGrid"
                    anchors.fill: parent
                    clip: true
                    focus: true
                    activeFocusOnTab: true
                    keyNavigationEnabled: true
                    model: picker.emojis
                    cellWidth: width / picker.columnCount
                    cellHeight: cellWidth
                    Keys.onReturnPressed: if (currentItem) panel.pick(currentItem.modelData)
                    Keys.onEnterPressed: if (currentItem) panel.pick(currentItem.modelData)
                    highlightFollowsCurrentItem: true
                    highlight: Rectangle { color: "transparent"; border.width: grid.activeFocus ? 2 : 0; border.color: "#0066EB"; radius: 6 }
                    delegate: Item {
                        required property string modelData
                        objectName: "pickerEmoji"
                        width: grid.cellWidth; height: grid.cellHeight
                        Text {
                            anchors.centerIn: parent
                            text: parent.modelData
                            font.pixelSize: picker.emojiSize(grid.width)
                        }
                        TapHandler { onTapped: panel.pick(parent.modelData) }
                    }
                }
            }
        }
    }
    Item {
        id: tailStop
        activeFocusOnTab: menu.visible
        onActiveFocusChanged: if (activeFocus) headStop.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    }
}
