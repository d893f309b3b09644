import QtQuick
import Zolvani

Rectangle {
    id: dot
    property real size: 7
    property real blink: 1
    width: size; height: size; radius: size / 2
    color: "#E5484D"
    opacity: 0.15 + 0.85 * blink
    SequentialAnimation on blink {
        running: !AppTheme.reduceMotion && dot.OnScreen.shown
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 600 }
        NumberAnimation { from: 1; to: 0; duration: 600 }
        onRunningChanged: if (!running) dot.blink = 1
    }
}
