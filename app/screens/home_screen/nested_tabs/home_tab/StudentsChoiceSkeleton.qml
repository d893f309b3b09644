import QtQuick
import Zolvani

// Students' choice while its courses load: the heading and the posters' row.
Column {
    objectName: "studentsChoiceSkeleton"
    HomeSkeletonHeader { width: parent.width; insets: ({ left: 20, top: 22, right: 20, bottom: 12 }); boxHeight: 22; barWidth: 150 }
    HomeSkeletonCardRow { width: parent.width; insets: ({ left: 16, top: 0, right: 16, bottom: 0 }); cardWidth: 256; cardHeight: 144; gap: 20 }
    Item { width: 1; height: 14 }
}
