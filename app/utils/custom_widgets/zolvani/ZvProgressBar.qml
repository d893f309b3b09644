import QtQuick
import Zolvani

// The thin rounded bar of test cards; no animation.
Item {
    id: bar
    property var value: 0
    // Optional colours: undefined takes the kit's amber fill and theme track.
    property var color: undefined
    property var trackColor: undefined
    readonly property real fraction: ZvRowsKit.progressFraction(value)
    implicitWidth: 120
    implicitHeight: 6

    Rectangle {
        objectName: "zvProgressTrack"
        anchors.fill: parent
        radius: bar.height / 2
        color: bar.trackColor !== undefined ? bar.trackColor : (AppColors.dark ? "#2A2A2E" : "#EFECE6")
        clip: true
        Rectangle {
            objectName: "zvProgressFill"
            width: parent.width * bar.fraction
            height: parent.height
            radius: bar.height / 2
            visible: bar.fraction > 0
            color: bar.color !== undefined ? bar.color : "#E8A500"
        }
    }
}
