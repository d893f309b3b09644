import QtQuick
import Zolvani

// The list below a HeaderDragSheet's header: dragging it grows the sheet up
// to its maximum before the list scrolls, and at the list's top shrinks the
// sheet down to its minimum; it never closes the sheet. The list inside
// (the first child that scrolls) is driven from here. Outside such a sheet
// the list scrolls on its own.
Item {
    id: area
    objectName: "sheetDragList"
    default property alias content: holder.data

    readonly property var sheet: {
        for (let p = area.parent; p; p = p.parent)
            if (p.isHeaderDragSheet === true) return p;
        return null;
    }
    readonly property Flickable list: {
        for (let i = 0; i < holder.children.length; ++i)
            if (holder.children[i] instanceof Flickable) return holder.children[i];
        return null;
    }
    Binding {
        when: area.sheet !== null && area.list !== null
        target: area.list
        property: "interactive"
        value: false
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    function scrollBy(rest) {
        const list = area.list
        const bottom = Math.max(list.originY, list.originY + list.contentHeight - list.height)
        list.contentY = Math.max(list.originY, Math.min(bottom, list.contentY - rest))
    }

    // The list takes no wheel of its own while the sheet drives it: a wheel
    // or a touchpad moves it as a drag does, the sheet first.
    WheelHandler {
        enabled: drag.enabled
        target: null
        orientation: Qt.Vertical
        onWheel: (event) => {
            const delta = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * 60
            area.scrollBy(area.sheet.controller.listDrag(delta, area.list.atYBeginning))
        }
    }

    DragHandler {
        id: drag
        enabled: area.sheet !== null && area.list !== null
        target: null
        xAxis.enabled: false
        property real lastY: 0
        onActiveChanged: {
            if (active) {
                lastY = 0
                area.sheet.controller.dragStart()
            } else {
                area.sheet.controller.settle()
            }
        }
        onTranslationChanged: {
            const rest = area.sheet.controller.listDrag(translation.y - lastY, area.list.atYBeginning)
            lastY = translation.y
            area.scrollBy(rest)
        }
    }
}
