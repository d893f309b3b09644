import QtQuick
import Zolvani

// The focus screens' card: full width, radius 16, its content inset.
Rectangle {
    id: card
    default property alias content: inner.data
    property real inset: 16
    width: parent ? parent.width : 360
    height: inner.childrenRect.height + 2 * inset
    radius: 16
    color: AppColors.containerColor
    border.width: 1
    border.color: AppColors.containerBorderColor
    Item {
        id: inner
        x: card.inset; y: card.inset
        width: card.width - 2 * card.inset
        height: childrenRect.height
    }
}
