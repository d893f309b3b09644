import QtQuick
import Zolvani

// A rounded card of the set-up screens around one block of controls.
Rectangle {
    default property alias content: inner.data
    implicitHeight: inner.childrenRect.height + 32
    radius: 16
    color: AppColors.containerColor
    border.width: 1
    border.color: AppColors.containerBorderColor
    Item {
        id: inner
        x: 16; y: 16
        width: parent.width - 32
        height: childrenRect.height
    }
}
