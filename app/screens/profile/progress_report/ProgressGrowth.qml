import QtQuick
import Zolvani

// Grows a chart in over 150 ms, linearly, each time its figures change. Under
// reduce motion, or while the chart is out of sight, it stands full at once.
NumberAnimation {
    id: growth
    required property Item chart
    readonly property bool still: AppTheme.reduceMotion || !chart.visible
    target: chart
    property: "growth"
    from: 0; to: 1
    duration: 150
    easing.type: Easing.Linear
    function replay() {
        stop()
        if (still) chart.growth = 1
        else start()
    }
    onStillChanged: if (still) complete()
}
