import QtQuick
import Zolvani

// Runs `near` once, the first time its top comes within 1.6 viewport
// heights of the top of `flickable` (or lies above it) while its page is
// the current one. A new `identity` arms it again.
Item {
    id: lazy
    property Flickable flickable
    property bool pageActive: true
    property var identity
    property bool fired: false
    signal near()
    width: parent ? parent.width : 0
    implicitHeight: childrenRect.height
    height: implicitHeight

    onIdentityChanged: { fired = false; Qt.callLater(check) }
    function check() {
        if (fired || !flickable || !pageActive || !visible || flickable.height <= 0) return
        const top = lazy.mapToItem(flickable, 0, 0).y
        if (top <= flickable.height * 1.6) {
            fired = true
            near()
        }
    }
    Connections {
        target: lazy.flickable
        function onContentYChanged() { Qt.callLater(lazy.check) }
        function onHeightChanged() { Qt.callLater(lazy.check) }
        function onContentHeightChanged() { Qt.callLater(lazy.check) }
    }
    onPageActiveChanged: Qt.callLater(check)
    onVisibleChanged: Qt.callLater(check)
    Component.onCompleted: Qt.callLater(check)
}
