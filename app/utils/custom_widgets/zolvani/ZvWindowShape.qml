import QtQuick

// The host of every Shape that can leave its window and come back: inside a
// popup, drawer or dialog that closes and opens again, or an element taken
// out of the scene and put back. Give the Shape as `sourceComponent` and the
// host the shape's size and place; the Shape is built afresh each time the
// host comes into a window and dropped when it leaves. A Shape kept across a
// stay outside a window crashes Qt 6.4's software scene graph: its shape
// renderer still points at the picture it drew before, which the window has
// freed, and when a new picture lands at the same address it writes into it
// as if it were the old one. (Inside an inline component, wrap the Shape in
// an explicit Component: the implicit one is refused there.)
Loader {
    id: host
    active: host.Window.window !== null
}
