import QtQuick
import Zolvani

// A page whose first answers are on their way until the test says so.
Rectangle {
    color: "#FFFFFF"
    property bool entryReady: false
    // The size it had when it became ready: it is laid out while it waits.
    property real readyWidth: -1
    onEntryReadyChanged: readyWidth = width
}
