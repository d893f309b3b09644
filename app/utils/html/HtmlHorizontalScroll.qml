import QtQuick
import Zolvani

// The sideways scroller of wide question content (tables, zoomed pictures):
// it moves only when its content is wider than itself and stops at the ends.
// When it moves, Tab stops on it and Left and Right move it, so what the
// column cannot show is reachable without a mouse.
Flickable {
    id: scroller
    objectName: "wideContentScroller"
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentWidth > width + 0.5
    clip: true
    pixelAligned: true
    activeFocusOnTab: interactive
    // Only Tab gives it the focus: a tap or a drag does not.
    readonly property bool visualFocus: activeFocus
    readonly property real keyStep: Math.max(40, width / 3)
    Keys.onLeftPressed: contentX = Math.max(0, contentX - keyStep)
    Keys.onRightPressed: contentX = Math.max(0, Math.min(contentWidth - width, contentX + keyStep))

    ZvFocusRing {
        parent: scroller
        anchors.margins: 1
        cornerRadius: 2
    }
}
