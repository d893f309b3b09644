import QtQuick
import Zolvani

// The last seven days as bars on a scale of 0, half and top minutes; today
// in full green, the others at half strength. A bar pressed shows its time.
Item {
    id: chart
    objectName: "focusWeekChart"
    property var bars: []
    property int scaleTop: 60
    readonly property real scaleWidth: 36
    readonly property real plotHeight: 160
    readonly property real plotWidth: width - scaleWidth
    property int tipIndex: -1
    height: plotHeight + 24

    Repeater {
        model: [0, 0.5, 1]
        Item {
            required property real modelData
            y: chart.plotHeight * (1 - modelData)
            width: chart.width
            Rectangle { x: chart.scaleWidth; width: chart.plotWidth; height: 1; color: AppColors.divider }
            Text { y: -height / 2; textFormat: Text.PlainText; text: Math.round(chart.scaleTop * modelData) + "m"; font.family: "Poppins"; font.pixelSize: 10; color: AppColors.textTertiary }
        }
    }
    Repeater {
        model: chart.bars
        Item {
            id: slot
            required property var modelData
            required property int index
            x: chart.scaleWidth + index * chart.plotWidth / 7
            width: chart.plotWidth / 7
            height: chart.height
            // Only the top corners are round: the bar's foot is clipped off.
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 18
                height: bar.height
                y: chart.plotHeight - height
                clip: true
                Rectangle {
                    id: bar
                    objectName: "focusBar" + slot.index
                    width: 18
                    radius: 6
                    height: chart.scaleTop > 0 ? chart.plotHeight * slot.modelData.minutes / chart.scaleTop : 0
                    Behavior on height { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 150 } }
                    color: Qt.rgba(0x16 / 255, 0xA3 / 255, 0x4A / 255, slot.modelData.today ? 1 : 0.5)
                                    }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                y: chart.plotHeight + 6
                textFormat: Text.PlainText
                text: slot.modelData.label
                font.family: "Poppins"; font.pixelSize: 10
                color: AppColors.textSecondary
            }
            TapHandler {
                onPressedChanged: chart.tipIndex = pressed ? slot.index : -1
            }
            Rectangle {
                visible: chart.tipIndex === slot.index
                anchors.horizontalCenter: parent.horizontalCenter
                y: Math.max(0, chart.plotHeight - (chart.scaleTop > 0 ? chart.plotHeight * slot.modelData.minutes / chart.scaleTop : 0) - height - 6)
                width: Math.min(120, tip.implicitWidth + 16); height: 24; radius: 6
                color: "#16140F"
                Text { id: tip; anchors.centerIn: parent; textFormat: Text.PlainText; text: slot.modelData.tip; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold; color: "white" }
            }
        }
    }
}
