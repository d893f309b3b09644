import QtQuick
import Zolvani

// The small red dot that marks new or changed content: it fades out and in
// again, 250 ms each way.
Rectangle {
    id: dot
    width: 8; height: 8; radius: 4
    color: "#DC2626"
    SequentialAnimation on opacity {
        running: dot.OnScreen.shown
        loops: Animation.Infinite
        NumberAnimation { to: 0; duration: 250 }
        NumberAnimation { to: 1; duration: 250 }
    }
}
