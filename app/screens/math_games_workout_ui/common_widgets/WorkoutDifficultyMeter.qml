import QtQuick
import QtQuick.Templates as T
import Zolvani

// Levels as steps and bars, easiest first. It keeps no state: a choice is
// reported and the caller passes the new `selected` back in.
WorkoutCard {
    id: meter
    objectName: "workoutDifficultyMeter"
    property var levels: []
    property string selected
    property var tone: ({ fill: WorkoutColors.surface2, accent: AppColors.textPrimary })
    signal chosen(string level)
    readonly property int count: levels.length
    readonly property int index: WorkoutKit.meterIndex(levels, selected)
    function choose(k) { if (k >= 0 && k < count) chosen(levels[k]) }
    implicitHeight: column.implicitHeight + 2 * insets

    Column {
        id: column
        width: parent.width
        Item {
            width: parent.width
            height: 40
            WorkoutStepKey {
                objectName: "workoutMeterEasier"
                glyph: "remove"; label: "Easier"
                enabled: meter.count > 0 && meter.index >= 1
                onClicked: meter.choose(meter.index - 1)
            }
            Column {
                anchors.centerIn: parent
                width: parent.width - 2 * 36 - 16
                Text {
                    objectName: "workoutMeterLevel"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: meter.count > 0 ? meter.levels[meter.index] : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.ExtraBold
                    color: AppColors.textPrimary
                }
                Text {
                    objectName: "workoutMeterPlace"
                    width: parent.width
                    visible: meter.count > 0
                    horizontalAlignment: Text.AlignHCenter
                    text: "Level " + (meter.index + 1) + " of " + meter.count
                    font.family: "Poppins"; font.pixelSize: 12
                    color: AppColors.textSecondary
                }
            }
            WorkoutStepKey {
                objectName: "workoutMeterHarder"
                anchors.right: parent.right
                glyph: "add"; label: "Harder"
                enabled: meter.count > 0 && meter.index < meter.count - 1
                onClicked: meter.choose(meter.index + 1)
            }
        }
        Item { width: 1; height: 12 }
        Row {
            width: parent.width
            height: 2 * Math.max(0, meter.count - 1) + 8 + 16
            Repeater {
                model: meter.count
                T.AbstractButton {
                    id: bar
                    required property int index
                    objectName: "workoutMeterBar" + index
                    width: meter.count > 0 ? parent.width / meter.count : 0
                    height: parent.height
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: meter.levels[index]
                    Accessible.selected: index === meter.index
                    TapKeys.onTapped: clicked()
                    onClicked: meter.choose(index)
                    readonly property bool filled: index <= meter.index
                    background: Item {
                        Rectangle {
                            x: 2
                            width: parent.width - 4
                            height: 2 * bar.index + 8
                            y: parent.height - 8 - height
                            radius: 4
                            color: bar.filled ? meter.tone.accent : WorkoutColors.track
                            opacity: bar.filled ? WorkoutKit.meterBarOpacity(bar.index, meter.index) : 1
                            Behavior on color { ColorAnimation { duration: ThemeSettings.reduceMotion ? 0 : 180 } }
                        }
                    }
                    ZvFocusRing { cornerRadius: 4 }
                }
            }
        }
        Item {
            width: parent.width
            height: 16
            Text { text: "Easier"; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
            Text { anchors.right: parent.right; text: "Harder"; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
        }
    }
}
