import QtQuick
import QtQuick.Window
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

    // Positions are only true once the window has laid its items out: a
    // check made earlier can see the blocks above at no height and fire for
    // a block that is far away. Positioners lay out in the frame's polish,
    // which comes after its animations, so checks run once that frame is done.
    property bool due: false
    function schedule() {
        due = true
        if (lazy.Window.window) lazy.Window.window.update()
    }
    Connections {
        target: lazy.Window.window
        function onAfterAnimating() {
            if (!lazy.due) return
            lazy.due = false
            Qt.callLater(lazy.check)
        }
    }

    // A measure is taken again a frame later before it counts: items made
    // between a frame and this check (the last of an asynchronous Loader)
    // stand where they were made until the next frame lays them out, and
    // what they push down seems near.
    property bool seenNear: false
    onIdentityChanged: { fired = false; seenNear = false; schedule() }
    function check() {
        if (fired || !flickable || !pageActive || !visible || flickable.height <= 0) {
            seenNear = false
            return
        }
        // Blocks above still being made in steps have no height yet.
        if (SceneMaking.busy(lazy)) {
            seenNear = false
            schedule()
            return
        }
        const top = lazy.mapToItem(flickable, 0, 0).y
        if (top > flickable.height * 1.6) {
            seenNear = false
        } else if (!seenNear) {
            seenNear = true
            schedule()
        } else {
            fired = true
            near()
        }
    }
    Connections {
        target: lazy.flickable
        function onContentYChanged() { lazy.schedule() }
        function onHeightChanged() { lazy.schedule() }
        function onContentHeightChanged() { lazy.schedule() }
    }
    onPageActiveChanged: schedule()
    onVisibleChanged: schedule()
    Component.onCompleted: schedule()
}
