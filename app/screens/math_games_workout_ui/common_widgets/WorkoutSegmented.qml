import QtQuick
import QtQuick.Templates as T
import Zolvani

// A pill split into one segment per option; a tap on any segment, the
// selected one too, reports its option.
Rectangle {
    id: control
    objectName: "workoutSegmented"
    property var options: []
    property var labelOf: function(option) { return String(option) }
    property var iconOf: null
    property var selected
    signal chosen(var option)
    implicitHeight: 34 + 6
    radius: 13
    color: WorkoutColors.surface2
    Row {
        x: 3; y: 3
        width: control.width - 6
        Repeater {
            model: control.options
            T.AbstractButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool isSelected: modelData === control.selected
                readonly property string glyph: typeof control.iconOf === "function" ? (control.iconOf(modelData) || "") : ""
                objectName: "workoutSegment" + index
                width: control.options.length > 0 ? (control.width - 6) / control.options.length : 0
                height: 34
                focusPolicy: Qt.StrongFocus
                checkable: false
                Accessible.role: Accessible.Button
                Accessible.name: control.labelOf(modelData)
                Accessible.checked: isSelected
                TapKeys.onTapped: clicked()
                onClicked: control.chosen(modelData)
                background: Rectangle {
                    radius: 10
                    color: segment.isSelected ? WorkoutColors.segmentFill : "transparent"
                    border.width: segment.isSelected && !AppColors.dark ? 1 : 0
                    border.color: "#0F000000"
                    Behavior on color { ColorAnimation { duration: ThemeSettings.reduceMotion ? 0 : 180 } }
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, segment.width - 8)
                        spacing: 6
                        Text {
                            visible: segment.glyph !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            text: segment.glyph
                            font.family: "Material Icons Round"; font.pixelSize: 14
                            color: segment.isSelected ? WorkoutColors.gold : label.color
                        }
                        Text {
                            id: label
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, segment.width - 8 - (segment.glyph !== "" ? 20 : 0))
                            text: control.labelOf(segment.modelData)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 13
                            font.weight: segment.isSelected ? Font.Bold : Font.DemiBold
                            color: segment.isSelected ? AppColors.textPrimary : AppColors.textSecondary
                        }
                    }
                }
                ZvFocusRing { cornerRadius: 10 }
            }
        }
    }
}
