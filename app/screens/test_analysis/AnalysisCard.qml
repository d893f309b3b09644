import QtQuick
import Zolvani

// A full-width card; highlighted cards carry the warm gradient.
Rectangle {
    id: card
    property bool highlight: false
    property real padding: 16
    property real verticalPadding: padding
    default property alias content: inner.data
    width: parent ? parent.width : 360
    implicitHeight: inner.childrenRect.height + 2 * verticalPadding
    height: implicitHeight
    radius: 18
    color: highlight ? "transparent" : AppColors.containerColor
    border.width: 1
    border.color: highlight ? (AppColors.dark ? "#3A2620" : "#F2DDD7") : AppColors.borderLight
    gradient: highlight ? AnalysisColors.warmCard : null
    Item {
        id: inner
        x: card.padding; y: card.verticalPadding
        width: card.width - 2 * card.padding
        height: childrenRect.height
    }
}
