import QtQuick
import Zolvani

// The banner carousel while its banners load: ghost cards of the real
// cards' geometry (as for 9 banners with a bar), heard as "Loading banners".
Item {
    id: root
    objectName: "homeBannerSkeleton"
    implicitHeight: layout.cardHeight
    Accessible.role: Accessible.Graphic
    Accessible.name: "Loading banners"

    HomeBannerSkeletonLayout { id: layout; width: root.width }

    Repeater {
        model: layout.cards
        delegate: Item {
            id: ghost
            required property var modelData
            objectName: "bannerGhost"
            x: (root.width - layout.cardWidth) / 2
            width: layout.cardWidth
            height: layout.cardHeight
            transform: Matrix4x4 { matrix: ghost.modelData.transform }
            Rectangle {
                anchors.fill: parent
                radius: 26
                color: AppColors.dark ? "#1AFFFFFF" : "#8CFFFFFF"
                border.width: 1
                border.color: AppColors.dark ? "#2EFFFFFF" : "#D9FFFFFF"
            }
            ZvShimmer { anchors { fill: parent; margins: 7 } radius: 20 }
            Rectangle { anchors.fill: parent; radius: 26; color: "black"; opacity: 0.06 * ghost.modelData.depth }
        }
    }
}
