import QtQuick
import Zolvani

// Scrolls `flickable` so that the control Tab moves the keyboard focus to
// stands inside it, with a margin. Controls outside the flickable (a header
// above it, another column) are left to theirs; an item that is no control
// (a card taking the keys itself) is followed too, having no visual focus
// of its own to tell a tap from Tab.
Item {
    id: keeper
    property Flickable flickable
    readonly property Item focused: Window.activeFocusItem
    function holds(item) {
        for (let p = item; p; p = p.parent)
            if (p === keeper.flickable.contentItem) return true
        return false
    }
    onFocusedChanged: {
        const item = keeper.focused
        const flick = keeper.flickable
        if (!item || !flick || !flick.contentItem || item.visualFocus === false || !holds(item)) return
        const top = item.mapToItem(flick.contentItem, 0, 0).y
        // A list's header lies above its origin: the bounds start there.
        if (top < flick.contentY + 16) flick.contentY = Math.max(flick.originY - flick.topMargin, top - 16)
        else if (top + item.height > flick.contentY + flick.height - 16)
            flick.contentY = Math.min(top + item.height + 16 - flick.height,
                                      flick.originY + flick.contentHeight - flick.height + flick.bottomMargin)
    }
}
