import QtQuick
import Zolvani

// The card draws no separators; every row draws its own.
Rectangle {
    id: card
    default property alias rows: column.data
    implicitWidth: 360
    implicitHeight: column.implicitHeight + 2
    height: implicitHeight
    radius: 16
    color: AppColors.containerColor
    border.width: 1
    border.color: AppColors.borderLight
    clip: true
    Column {
        id: column
        x: 1; y: 1
        width: card.width - 2
    }
}
