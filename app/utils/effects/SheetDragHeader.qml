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
    property bool released: false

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
                // Decided once the grab's end is known, in whichever order
                // the two arrive: a cancelled drag has settled already.
                const sheet = header.sheet;
                Qt.callLater(() => {
                    if (!header.cancelled) sheet.controller.dragEnd(header.lastVelocity);
                });
            }
        }
        onTranslationChanged: {
            header.sheet.controller.dragUpdate(translation.y - header.lastY);
            header.lastY = translation.y;
            // The centroid is reset on release: keep the last velocity seen.
            header.lastVelocity = centroid.velocity.y;
        }
        // A release ungrabs first; a cancel (a touch the system took back, a
        // grab taken elsewhere) takes the grab away without one. A popup's
        // overlay also cancels after a release: that one is no cancel.
        onGrabChanged: (transition, point) => {
            if (transition === PointerDevice.GrabExclusive) header.released = false;
            else if (transition === PointerDevice.UngrabExclusive) header.released = true;
            else if (transition === PointerDevice.CancelGrabExclusive && !header.released) {
                header.cancelled = true;
                // After the pointer event is done with: an animation started
                // inside its cancellation does not run.
                const sheet = header.sheet;
                Qt.callLater(() => sheet.controller.settle());
            }
        }
    }
}
