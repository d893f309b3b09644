import QtQuick
import Zolvani

// The level picker of the set-up screens: Easier and Harder, the chosen
// level with its position, and one rising bar per level.
Rectangle {
    id: meter
    objectName: "levelMeter"
    property var levels: []
    property string selected
    signal chosen(string level)
    readonly property int position: Math.max(0, levels.indexOf(selected))
    implicitHeight: 140
    height: implicitHeight
    radius: 16
    color: AppColors.containerColor
    border.width: 1
    border.color: AppColors.containerBorderColor

    Row {
        id: head
        x: 16; y: 14
        width: parent.width - 32
        spacing: 8
        WorkoutChoiceButton {
            objectName: "levelEasier"
            width: 40; height: 40
            enabled: meter.position > 0
            Accessible.name: "Easier"
            onClicked: meter.chosen(meter.levels[meter.position - 1])
            contentItem: Text { text: "remove"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textPrimary; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        }
        Column {
            width: parent.width - 96
            anchors.verticalCenter: parent.verticalCenter
            Text {
                objectName: "levelMeterLabel"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: meter.selected
                font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Level " + (meter.position + 1) + " of " + meter.levels.length
                font.family: "Poppins"; font.pixelSize: 12
                color: AppColors.textSecondary
            }
        }
        WorkoutChoiceButton {
            objectName: "levelHarder"
            width: 40; height: 40
            enabled: meter.position < meter.levels.length - 1
            Accessible.name: "Harder"
            onClicked: meter.chosen(meter.levels[meter.position + 1])
            contentItem: Text { text: "add"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textPrimary; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        }
    }
    Row {
        x: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        width: parent.width - 32
        spacing: 6
        Repeater {
            model: meter.levels
            Item {
                required property string modelData
                required property int index
                width: (parent.width - 6 * (meter.levels.length - 1)) / Math.max(1, meter.levels.length)
                height: 56
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 14 + 42 * (index + 1) / meter.levels.length
                    radius: 5
                    color: index <= meter.position ? AppColors.accentBlue : AppColors.softBg
                    Behavior on color { ColorAnimation { duration: 180 } }
                }
                TapHandler { onTapped: meter.chosen(modelData) }
            }
        }
    }
}
