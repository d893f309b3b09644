import QtQuick

// Rows of one height inside a page that scrolls as a whole, `columns` items
// to a row: the item is as tall as all its rows, so the page scrolls as
// before, but only the rows in the page's window, and a window more each
// way, are made; the others come as they scroll in. A list of any length
// costs what a screenful does.
Item {
    id: rows
    // The page's scroll view.
    property Flickable scroller: null
    property alias model: list.model
    property alias delegate: list.delegate
    property real rowHeight: 48
    property int columns: 1
    readonly property alias count: list.count
    readonly property alias view: list
    implicitHeight: Math.ceil(list.count / Math.max(1, columns)) * rowHeight

    // Where the item at `index` stands, in this item's own coordinates.
    function rectOf(index) {
        const across = Math.max(1, columns)
        return Qt.rect((index % across) * list.cellWidth, Math.floor(index / across) * rowHeight, list.cellWidth, rowHeight)
    }

    // Scrolls the page so that the item at `index` is in its window.
    function bringIntoSight(index) {
        if (!scroller || index < 0) return
        const rowTop = startInContent() + Math.floor(index / Math.max(1, columns)) * rowHeight
        if (rowTop < scroller.contentY) scroller.contentY = rowTop
        else if (rowTop + rowHeight > scroller.contentY + scroller.height)
            scroller.contentY = rowTop + rowHeight - scroller.height
    }

    // Where the rows start in the scroller's content.
    function startInContent() {
        return scroller ? rows.mapToItem(scroller.contentItem, 0, 0).y : 0
    }

    // The part of the rows inside the page's window. Placed by hand, not
    // bound: moving the view can move the page (a header above that grows,
    // a view that keeps its bounds), which would ask for the window again
    // while it is being placed; such a second call comes once this one ends.
    property real windowTop: 0
    property real windowBottom: 0
    property bool placing_: false
    function place() {
        if (placing_) { Qt.callLater(place); return }
        placing_ = true
        if (scroller) {
            const start = startInContent()
            windowTop = Math.max(0, Math.min(height, scroller.contentY - start))
            windowBottom = Math.max(windowTop, Math.min(height, scroller.contentY + scroller.height - start))
        } else {
            windowTop = 0
            windowBottom = height
        }
        placing_ = false
    }
    onScrollerChanged: place()
    onYChanged: place()
    onHeightChanged: place()
    Component.onCompleted: place()
    Connections {
        target: rows.scroller
        function onContentYChanged() { rows.place() }
        function onContentHeightChanged() { rows.place() }
        function onHeightChanged() { rows.place() }
        function onOriginYChanged() { rows.place() }
    }

    GridView {
        id: list
        y: rows.windowTop
        width: rows.width
        cellWidth: width / Math.max(1, rows.columns)
        cellHeight: rows.rowHeight
        highlightFollowsCurrentItem: false
        // Always a pixel high: a view of no height lays out nothing, and
        // would not make the rows ahead either.
        height: Math.max(1, rows.windowBottom - rows.windowTop)
        interactive: false
        // The rows a step of Tab goes to next are there before it comes.
        cacheBuffer: rows.scroller ? Math.max(0, rows.scroller.height) : 0
        // The view's top is at its own place in the rows: each row stands
        // where it would in a column of all of them.
        function follow() { if (contentY !== rows.windowTop) contentY = rows.windowTop }
        onYChanged: follow()
        onCountChanged: Qt.callLater(follow)
        onContentYChanged: Qt.callLater(follow)
    }
}
