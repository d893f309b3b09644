import QtQuick
import Zolvani

// Scrolls `flickable` (down a page or along a row) so that the control Tab
// moves the keyboard focus to stands inside it, with a margin. Controls outside the flickable (a header
// above it, another column) are left to theirs; an item that is no control
// (a card taking the keys itself) is followed too, having no visual focus
// of its own to tell a tap from Tab. Content that grows above the control
// afterwards (a section that arrives late) moves the page along with it,
// until the page is scrolled some other way.
Item {
    id: keeper
    property Flickable flickable
    readonly property Item focused: Window.activeFocusItem
    property bool _following: false
    property bool _scrolling: false
    function holds(item) {
        for (let p = item; p; p = p.parent)
            if (p === keeper.flickable.contentItem) return true
        return false
    }
    function follow() {
        const item = keeper.focused
        const flick = keeper.flickable
        keeper._following = false
        if (!item || !flick || !flick.contentItem || item.visualFocus === false || !holds(item)) return
        keeper._following = true
        const top = item.mapToItem(flick.contentItem, 0, 0).y
        keeper._scrolling = true
        if (flick.contentHeight > flick.height) {
            // A list's header lies above its origin: the bounds start there.
            if (top < flick.contentY + 16) flick.contentY = Math.max(flick.originY - flick.topMargin, top - 16)
            else if (top + item.height > flick.contentY + flick.height - 16)
                flick.contentY = Math.min(top + item.height + 16 - flick.height,
                                          flick.originY + flick.contentHeight - flick.height + flick.bottomMargin)
        }
        // A row of cards wider than its view scrolls sideways the same way.
        if (flick.contentWidth > flick.width) {
            const left = item.mapToItem(flick.contentItem, 0, 0).x
            if (left < flick.contentX + 16) flick.contentX = Math.max(flick.originX - flick.leftMargin, left - 16)
            else if (left + item.width > flick.contentX + flick.width - 16)
                flick.contentX = Math.min(left + item.width + 16 - flick.width,
                                          flick.originX + flick.contentWidth - flick.width + flick.rightMargin)
        }
        keeper._scrolling = false
    }
    // The window may name the new holder before the holder's own focus (and
    // so its visual focus) says so: then once the keys have settled.
    onFocusedChanged: {
        follow()
        if (!_following) Qt.callLater(follow)
    }
    Connections {
        target: keeper.flickable
        function onContentHeightChanged() { if (keeper._following) keeper.follow() }
        // Scrolled otherwise (a drag, the wheel, a key): the page stays there.
        function onContentYChanged() { if (!keeper._scrolling) keeper._following = false }
        function onContentXChanged() { if (!keeper._scrolling) keeper._following = false }
    }
}
