import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// The compact menu opened 6 px below the tapped control (above it when
// the window has no room below). By keyboard it opens on its first entry
// with the ring shown; Up and Down (and Tab) move round the entries, Enter
// picks one, Escape closes, and the keyboard goes back to the opener.
T.Popup {
    id: menu
    objectName: "zvOptionsMenu"
    property Item anchor
    property var entries: []     // [{icon, title, subtitle, value}]
    property var chosenCallback
    // Where the keyboard was when the menu came up (else the anchor), for it
    // to go back to when the menu closes.
    property var keysKept
    property var _value

    readonly property point _origin: anchor ? anchor.mapToItem(parent, 0, 0) : Qt.point(0, 0)
    parent: T.Overlay.overlay
    modal: false
    focus: true
    closePolicy: T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape
    width: Math.max(280, Math.min(320, parent ? parent.width - 16 : 320))
    height: col.implicitHeight + 16
    padding: 8
    x: Math.max(8, Math.min(_origin.x, (parent ? parent.width : 400) - width - 8))
    // 6 px below the anchor; where the window has no room below, 6 px above
    // it, as a standard popup menu does; always inside the window.
    readonly property real _below: _origin.y + (anchor ? anchor.height : 0) + 6
    readonly property real _windowHeight: parent ? parent.height : 700
    readonly property bool opensAbove: _below + height > _windowHeight - 8 && _origin.y - 6 - height >= 8
    y: opensAbove ? _origin.y - 6 - height
                  : Math.max(8, Math.min(_below, _windowHeight - height - 8))

    background: Item {
        // Elevation 8: a soft shadow under the surface.
        Rectangle {
            objectName: "zvOptionsMenuShadow"
            anchors.fill: parent
            anchors.topMargin: 4
            anchors.bottomMargin: -6
            anchors.leftMargin: -2
            anchors.rightMargin: -2
            radius: 18
            color: AppColors.dark ? "#66000000" : "#2916140F"
        }
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 1
            anchors.bottomMargin: -3
            radius: 17
            color: AppColors.dark ? "#40000000" : "#1A16140F"
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: AppColors.containerColor
            border.width: 1; border.color: AppColors.borderLight
        }
    }
    contentItem: Column {
        id: col
        Repeater {
            id: repeater
            model: menu.entries
            delegate: T.AbstractButton {
                id: item
                objectName: "zvOptionsMenuItem"
                required property var modelData
                required property int index
                width: col.width; implicitHeight: 56
                Accessible.role: Accessible.MenuItem
                Accessible.name: modelData.title
                focusPolicy: Qt.TabFocus
                TapKeys.onTapped: clicked()
                Keys.onUpPressed: menu._step(index, -1)
                Keys.onDownPressed: menu._step(index, 1)
                Keys.onTabPressed: menu._step(index, 1)
                Keys.onBacktabPressed: menu._step(index, -1)
                onClicked: { menu._value = modelData.value; menu.close() }
                ZvFocusRing { cornerRadius: 10 }
                background: Rectangle { radius: 10; color: item.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent" }
                contentItem: RowLayout {
                    spacing: 0
                    Item { implicitWidth: 14 }
                    Text { text: item.modelData.icon; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.dark ? "#FFD400" : "#8A6420" }
                    Item { implicitWidth: 12 }
                    Column {
                        Layout.fillWidth: true; spacing: 1
                        Text { width: parent.width; text: item.modelData.title; textFormat: Text.PlainText; elide: Text.ElideRight; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: AppColors.textPrimary }
                        Text { width: parent.width; text: item.modelData.subtitle; textFormat: Text.PlainText; elide: Text.ElideRight; maximumLineCount: 1; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.dark ? "#B4B2A9" : "#8A857B" }
                    }
                    Item { implicitWidth: 14 }
                }
            }
        }
    }
    // The entries, round from the last to the first and back.
    function _step(from, by) {
        const count = entries.length
        if (count === 0) return
        const next = entryAt((from + by + count) % count)
        if (next) next.forceActiveFocus(Qt.TabFocusReason)
    }
    function entryAt(i) { return repeater.itemAt(i) }
    // The opener is taken before the menu takes the keyboard.
    Component.onCompleted: keysKept = ZvKit.keepKeys(menu, keysKept, anchor)
    onOpened: {
        const first = entryAt(0)
        if (first) first.forceActiveFocus(Qt.TabFocusReason)
    }
    // The menu lives over the window, not its page: a page change under it
    // (a sign-out, a page pushed or popped from elsewhere) takes the page it
    // was opened for away, and the menu goes too, choosing nothing.
    Connections {
        target: AppRouter
        function onPagesReset() { menu.close() }
        function onPagePushed() { menu.close() }
        function onPagePopped() { menu.close() }
        function onPageReplaced() { menu.close() }
    }
    onClosed: {
        const chosen = chosenCallback, value = _value
        // Before the choice is handed on: what it opens next takes the
        // keyboard from here.
        ZvKit.giveKeysBack(menu, keysKept)
        destroy()
        if (typeof chosen === "function") chosen(value)
    }
}
