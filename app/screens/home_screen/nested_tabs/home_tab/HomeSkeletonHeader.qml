import QtQuick
import Zolvani

// A section heading's placeholder: one shimmer bar at the left.
Item {
    property var insets: ({ left: 0, top: 0, right: 0, bottom: 0 })
    property real boxHeight: 22
    property real barWidth: 150
    implicitHeight: insets.top + boxHeight + insets.bottom
    height: implicitHeight
    ZvShimmer {
        x: parent.insets.left
        y: parent.insets.top + (parent.boxHeight - 18) / 2
        width: parent.barWidth
        height: 18
        radius: 6
    }
}
