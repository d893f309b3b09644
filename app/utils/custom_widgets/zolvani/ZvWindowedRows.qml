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
        const rowTop = startInContent + Math.floor(index / Math.max(1, columns)) * rowHeight
        if (rowTop < scroller.contentY) scroller.contentY = rowTop
        else if (rowTop + rowHeight > scroller.contentY + scroller.height)
            scroller.contentY = rowTop + rowHeight - scroller.height
    }

    // Where the rows start in the scroller's content; read again whenever
    // the page scrolls or its content changes height above them.
    readonly property real startInContent: {
        if (!scroller) return 0
        scroller.contentY; scroller.contentHeight; rows.y; rows.height
        return rows.mapToItem(scroller.contentItem, 0, 0).y
    }
    readonly property real windowTop: scroller ? Math.max(0, Math.min(height, scroller.contentY - startInContent)) : 0
    readonly property real windowBottom: scroller ? Math.max(windowTop, Math.min(height, scroller.contentY + scroller.height - startInContent))
                                                  : height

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
