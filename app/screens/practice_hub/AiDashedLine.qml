import QtQuick
import Zolvani

// A dashed line across the width: dashes of 5 every 9 px, the last cut at the edge.
Item {
    id: line
    implicitHeight: 1
    readonly property color ink: AppColors.dark ? AppColors.withOpacity("white", 0.12) : AppColors.withOpacity("#1A1A1A", 0.16)
    Repeater {
        model: Math.max(0, Math.ceil(line.width / 9))
        Rectangle {
            required property int index
            x: index * 9
            width: Math.min(5, line.width - x)
            height: 1
            color: line.ink
        }
    }
}
