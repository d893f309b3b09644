import QtQuick
import Zolvani

// Our educators while they load: the heading and a row of portrait cards.
Column {
    objectName: "ourEducatorsSkeleton"
    HomeSkeletonHeader { width: parent.width; insets: ({ left: 16, top: 22, right: 16, bottom: 10 }); boxHeight: 26; barWidth: 150 }
    HomeSkeletonCardRow { width: parent.width; insets: ({ left: 12, top: 31.03, right: 12, bottom: 6 }); cardWidth: 108; cardHeight: 169.68; gap: 10 }
}
