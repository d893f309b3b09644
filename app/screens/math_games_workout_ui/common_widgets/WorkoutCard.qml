import QtQuick
import Zolvani

// The card of the workout palette around one child.
Rectangle {
    id: card
    default property alias content: holder.data
    property real insets: 16
    property color fill: AppColors.card
    property color borderColor: AppColors.borderLight
    implicitWidth: holder.childrenRect.width + 2 * insets
    implicitHeight: holder.childrenRect.height + 2 * insets
    radius: 16
    color: fill
    border.width: 1
    border.color: borderColor
    Item {
        id: holder
        x: card.insets; y: card.insets
        width: card.width - 2 * card.insets
        height: card.height - 2 * card.insets
    }
}
