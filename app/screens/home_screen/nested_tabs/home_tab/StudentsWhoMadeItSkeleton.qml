import QtQuick
import Zolvani

// The success stories while they load: the heading, three ghost cards where
// the front card and its two neighbours stand, and the see-all button.
Column {
    id: root
    objectName: "storiesSkeleton"
    readonly property var layout: HomeSkeletonRules.storiesSkeleton(width)
    HomeSkeletonHeader { width: parent.width; insets: ({ left: 16, top: 22, right: 16, bottom: 12 }); boxHeight: 36; barWidth: 190 }
    Item {
        width: parent.width
        height: root.layout.stageHeight
        clip: true
        Repeater {
            model: root.layout.boxes
            delegate: ZvShimmer {
                required property var modelData
                objectName: "storySkeletonCard"
                x: modelData.x; y: modelData.y
                width: modelData.width; height: modelData.height
                radius: 18
            }
        }
    }
    Item {
        width: parent.width
        height: 16 + 48
        ZvShimmer { x: 16; y: 16; width: parent.width - 32; height: 48; radius: 16 }
    }
}
