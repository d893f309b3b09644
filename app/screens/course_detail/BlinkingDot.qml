import QtQuick

// The small red dot that marks new or changed content: it fades out and in
// again, 250 ms each way.
Rectangle {
    width: 8; height: 8; radius: 4
    color: "#DC2626"
    SequentialAnimation on opacity {
        running: visible
        loops: Animation.Infinite
        NumberAnimation { to: 0; duration: 250 }
        NumberAnimation { to: 1; duration: 250 }
    }
}
