import QtQuick

// A list of rows of one height that stands at its full height inside the
// page's scroller and makes only the rows within the page's view: a page
// may list any number of entries.
ListView {
    id: rows
    // The outer page's scroller; without it every row is made.
    property Flickable viewport: null
    property real rowHeight: 0
    // Rows this far beyond the page's view are made too, so that the
    // keyboard finds the next row before it scrolls into sight.
    property real reach: 0
    readonly property real stride: rowHeight + spacing
    height: count > 0 ? count * stride - spacing : 0
    interactive: false
    // Where this list stands in the page's scrolled content, kept current as
    // the page scrolls or lays out again.
    property real listTop: 0
    function place() {
        if (!viewport) return
        listTop = rows.mapToItem(viewport.contentItem, 0, 0).y
    }
    readonly property real seenFrom: viewport ? viewport.contentY - listTop : 0
    readonly property real seenTo: viewport ? seenFrom + viewport.height : height
    displayMarginBeginning: viewport ? -Math.max(0, Math.min(height, seenFrom - reach)) : 0
    displayMarginEnd: viewport ? -Math.max(0, Math.min(height, height - seenTo - reach)) : 0
    onYChanged: place()
    onHeightChanged: place()
    onViewportChanged: place()
    Component.onCompleted: place()
    Connections {
        target: rows.viewport
        function onContentHeightChanged() { rows.place() }
        function onWidthChanged() { rows.place() }
    }
}
