import QtQuick
import Zolvani

// A certificate at its page proportions (1754 × 1240), rounded and outlined.
Rectangle {
    id: frame
    property real cornerRadius: 14
    default property alias content: inside.data
    implicitWidth: 320
    height: width * 1240 / 1754
    radius: cornerRadius
    color: AppColors.containerColor
    border.color: AppColors.borderLight
    clip: true
    Item { id: inside; anchors.fill: parent; anchors.margins: 1 }
}
