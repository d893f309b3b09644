import QtQuick
import Zolvani

// A row of placeholder cards that runs past the right edge, cut off there.
Item {
    id: row
    property var insets: ({ left: 0, top: 0, right: 0, bottom: 0 })
    property real cardWidth: 100
    property real cardHeight: 100
    property real gap: 10
    readonly property int cardCount: HomeSkeletonRules.cardCount(width, insets.left, insets.right, cardWidth, gap)
    implicitHeight: insets.top + cardHeight + insets.bottom
    height: implicitHeight
    clip: true
    Repeater {
        model: row.cardCount
        delegate: ZvShimmer {
            required property int index
            objectName: "skeletonCard"
            x: row.insets.left + index * (row.cardWidth + row.gap)
            y: row.insets.top
            width: row.cardWidth
            height: row.cardHeight
            radius: 14
        }
    }
}
