import QtQuick
import Zolvani

// The skeleton placeholder; a diagonal band sweeps it every 1,400 ms unless
// reduce-motion is on. Box and band keep to the rounded shape.
Item {
    id: shimmer
    property real radius: 8
    readonly property bool animating: !AppTheme.reduceMotion && visible
    property real t: 0
    width: parent ? parent.width : 100
    height: parent ? parent.height : 16
    readonly property color base: AppColors.dark ? "#2A2A2E" : "#D9D8D5"
    readonly property color highlight: AppColors.dark ? "#12FFFFFF" : "#8CFFFFFF"

    ZvShimmerPainter {
        objectName: "zvShimmerBox"
        anchors.fill: parent
        radius: shimmer.radius
        base: shimmer.base
        highlight: shimmer.highlight
        band: shimmer.animating
        t: shimmer.t
    }
    NumberAnimation on t {
        from: 0; to: 1; duration: 1400; loops: Animation.Infinite
        running: shimmer.animating
    }
}
