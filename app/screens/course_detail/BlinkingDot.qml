import QtQuick
import Zolvani

// The small red dot that marks new or changed content: it fades out and in
// again, 250 ms each way, unless the student asked for less motion.
Rectangle {
    id: dot
    objectName: "blinkingDot"
    width: 8; height: 8; radius: 4
    color: "#DC2626"
    SequentialAnimation on opacity {
        running: !ThemeSettings.reduceMotion && dot.OnScreen.shown
        loops: Animation.Infinite
        // Stopped mid-fade (less motion asked for), the dot stands whole.
        onRunningChanged: if (!running) dot.opacity = 1
        NumberAnimation { to: 0; duration: 250 }
        NumberAnimation { to: 1; duration: 250 }
    }
}
