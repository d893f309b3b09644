import QtQuick
import Zolvani

// Keeps the view still when this block, lying above the visible area,
// changes height because its `content` changed.
Item {
    id: anchorBox
    property Flickable flickable
    property var content
    property bool dirty: false
    property real lastHeight: -1
    default property alias body: inner.data
    width: parent ? parent.width : 0
    height: inner.childrenRect.height
    Item { id: inner; width: parent.width; height: childrenRect.height }
    onContentChanged: dirty = true
    onHeightChanged: {
        const old = lastHeight
        lastHeight = height
        const was = dirty
        dirty = false
        if (!was || old < 0 || !flickable || old === height) return
        const top = anchorBox.mapToItem(flickable.contentItem, 0, 0).y
        if (top < flickable.contentY) flickable.contentY += height - old
    }
    Component.onCompleted: lastHeight = height
}
