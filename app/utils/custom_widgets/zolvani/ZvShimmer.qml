import QtQuick
import Zolvani

// The skeleton placeholder; a diagonal band sweeps it every 1,400 ms unless
// reduce-motion is on. Box and band keep to the rounded shape.
Item {
    id: shimmer
    property real radius: 8
    readonly property bool animating: !AppTheme.reduceMotion && visible
    // Each step of the band repaints the whole box: it moves only while the
    // box can be seen, and a box out of sight (below the fold, on a covered
    // page) is the scene's own rectangle, which costs nothing to keep.
    readonly property bool sweeping: animating && OnScreen.shown
    property real t: 0
    width: parent ? parent.width : 100
    height: parent ? parent.height : 16
    readonly property color base: AppColors.dark ? "#2A2A2E" : "#D9D8D5"
    readonly property color highlight: AppColors.dark ? "#12FFFFFF" : "#8CFFFFFF"

    Rectangle {
        objectName: "zvShimmerBase"
        anchors.fill: parent
        radius: Math.max(0, Math.min(shimmer.radius, width / 2, height / 2))
        antialiasing: true
        color: shimmer.base
    }
    ZvShimmerPainter {
        objectName: "zvShimmerBox"
        anchors.fill: parent
        visible: shimmer.sweeping
        radius: shimmer.radius
        base: shimmer.base
        highlight: shimmer.highlight
        band: shimmer.animating
        t: shimmer.t
    }
    NumberAnimation on t {
        from: 0; to: 1; duration: 1400; loops: Animation.Infinite
        running: shimmer.sweeping
    }
}
