import QtQuick
import QtQuick.Controls

// The sideways scroller of wide question content (tables, zoomed pictures):
// it moves only when its content is wider than itself and stops at the ends.
// A mouse has no sideways drag worth the name: a scroll bar shows what is
// hidden and can be dragged, and Shift with the wheel scrolls sideways; the
// plain wheel keeps scrolling the page around it.
Flickable {
    id: scroller
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width + 0.5
    clip: true
    pixelAligned: true
    // The room the layout leaves under scrolling content for the bar, so it
    // never covers a line.
    readonly property real barSpace: bar.implicitHeight

    ScrollBar.horizontal: ScrollBar {
        id: bar
        objectName: "htmlScrollBar"
        policy: scroller.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        visible: scroller.interactive
    }

    WheelHandler {
        objectName: "htmlShiftWheel"
        enabled: scroller.interactive
        target: null
        acceptedModifiers: Qt.ShiftModifier
        orientation: Qt.Vertical
        onWheel: (event) => {
            // A wheel notch is 120; a touchpad reports pixels.
            const delta = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * 48
            const right = Math.max(0, scroller.contentWidth - scroller.width)
            scroller.contentX = Math.max(0, Math.min(right, scroller.contentX - delta))
        }
    }
}
