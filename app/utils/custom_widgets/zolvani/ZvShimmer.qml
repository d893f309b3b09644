import QtQuick
import Zolvani

// The skeleton placeholder; a diagonal band sweeps it every 1,400 ms unless
// reduce-motion is on.
Item {
    id: shimmer
    property real radius: 8
    readonly property bool animating: !AppTheme.reduceMotion && visible
    property real t: 0
    width: parent ? parent.width : 100
    height: parent ? parent.height : 16
    readonly property color base: AppColors.dark ? "#2A2A2E" : "#D9D8D5"
    readonly property color highlight: AppColors.dark ? "#12FFFFFF" : "#8CFFFFFF"

    Rectangle {
        id: box
        objectName: "zvShimmerBox"
        anchors.fill: parent
        radius: shimmer.radius
        color: shimmer.base
        clip: true
        Rectangle {
            objectName: "zvShimmerBand"
            visible: shimmer.animating
            // The band runs along the gradient from (v-0.6, -0.3) to (v+0.6, 0.3) in box units.
            readonly property real v: 2.4 * shimmer.t - 1.2
            width: box.width * 0.6; height: box.height * 3
            x: box.width * (1 + v) / 2 - width / 2
            y: -box.height
            rotation: Math.atan2(0.3 * box.height, 0.6 * box.width) * 180 / Math.PI
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0) }
                GradientStop { position: 0.5; color: shimmer.highlight }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
            }
        }
    }
    NumberAnimation on t {
        from: 0; to: 1; duration: 1400; loops: Animation.Infinite
        running: shimmer.animating
    }
}
