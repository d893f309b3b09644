import QtQuick
import Zolvani

// The header of a HeaderDragSheet's content: vertical drags on it resize and
// dismiss the sheet. Outside such a sheet it is inert.
Item {
    id: header
    objectName: "sheetDragHeader"
    default property alias content: holder.data
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    readonly property var sheet: {
        for (let p = header.parent; p; p = p.parent)
            if (p.isHeaderDragSheet === true) return p;
        return null;
    }
    property real lastY: 0
    property real lastVelocity: 0
    property bool cancelled: false

    Item {
        id: holder
        anchors.fill: parent
    }

    DragHandler {
        id: drag
        enabled: header.sheet !== null
        target: null
        xAxis.enabled: false
        onActiveChanged: {
            if (active) {
                header.lastY = 0;
                header.lastVelocity = 0;
                header.cancelled = false;
                header.sheet.controller.dragStart();
            } else {
                // A cancelled drag (the window lost the pointer, a touch was
                // cancelled) only settles; whether it was cancelled is known
                // once both signals have come, in whichever order.
                const sheet = header.sheet;
                Qt.callLater(() => {
                    if (header.cancelled) sheet.controller.settle();
                    else sheet.controller.dragEnd(header.lastVelocity);
                });
            }
        }
        onTranslationChanged: {
            header.sheet.controller.dragUpdate(translation.y - header.lastY);
            header.lastY = translation.y;
            // The centroid is reset on release: keep the last velocity seen.
            header.lastVelocity = centroid.velocity.y;
        }
        onCanceled: header.cancelled = true
    }
}
