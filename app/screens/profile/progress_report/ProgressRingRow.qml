import QtQuick
import Zolvani

// Three rings of equal width, aligned at their tops, with a divider between.
Row {
    id: rings
    property var items: []
    width: parent ? parent.width : 0
    Repeater {
        model: rings.items
        Row {
            required property var modelData
            required property int index
            RingStat {
                width: (rings.width - 2) / 3
                label: modelData.label
                color: AppColors[modelData.color]
                centerText: modelData.value
                percent: modelData.fill
                caption: modelData.caption
            }
            Rectangle {
                visible: index < rings.items.length - 1
                width: 1; height: 40
                anchors.verticalCenter: parent.verticalCenter
                color: AppColors.divider
            }
        }
    }
}
