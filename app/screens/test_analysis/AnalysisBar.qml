import QtQuick
import Zolvani

// A rounded track filled from the left to `value` (0..1), in `color` or the brand gradient.
Item {
    id: bar
    property real value: 0
    property real thickness: 6
    property color color: "transparent"
    readonly property real shown: isNaN(value) ? 0 : Math.max(0, Math.min(1, value))
    implicitHeight: thickness
    height: thickness
    Rectangle { anchors.fill: parent; radius: height / 2; color: AnalysisColors.track }
    Rectangle {
        objectName: "analysisBarFill"
        width: bar.width * bar.shown
        height: parent.height
        visible: bar.shown > 0
        radius: height / 2
        color: bar.color.a > 0 ? bar.color : "#F53101"
        gradient: bar.color.a > 0 ? null : AnalysisColors.brandBar
    }
}
