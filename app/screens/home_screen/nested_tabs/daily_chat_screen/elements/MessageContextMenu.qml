import QtQuick
import QtQuick.Templates as T
import Zolvani

// Over a dimmed chat: seven quick reactions, the pressed message and its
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

    function openFor(msg, bubble) {
        message = msg
        opener = bubble
        const at = bubble.mapToItem(menu.parent, 0, 0)
        pressedTop = at.y
        pressedHeight = bubble.height
        visible = true
        quick.itemAt(0).forceActiveFocus(Qt.TabFocusReason)
    }
    function close() {
        if (!visible) return
        visible = false
        if (opener) opener.forceActiveFocus(Qt.OtherFocusReason)
        opener = null
        closed()
    }
    function choose(action) {
        close()
        action()
    }
    Keys.onEscapePressed: close()

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, AppColors.dark ? 0.65 : 0.40)
        TapHandler { onTapped: menu.close() }
    }
    Column {
        id: column
        y: menu.previewTop - 52
        x: menu.mine ? menu.width - width - 16 : 16
        spacing: 8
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
}
