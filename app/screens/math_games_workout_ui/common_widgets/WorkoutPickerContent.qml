import QtQuick
import QtQuick.Templates as T
import Zolvani

// The rows of the list picker; the selected one is tinted and ticked.
Column {
    id: picker
    property var items: []
    property var selected
    property Item frame: null
    width: parent ? parent.width : 360
    Repeater {
        model: picker.items
        T.AbstractButton {
            id: row
            required property var modelData
            required property int index
            readonly property bool isSelected: String(modelData) === String(picker.selected)
            objectName: "workoutPickerRow" + index
            width: picker.width
            height: 48
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: String(modelData)
            Accessible.selected: isSelected
            TapKeys.onTapped: clicked()
            // The sheet closes first; the choice is reported after it.
            onClicked: picker.frame.finish({ item: modelData })
            background: Rectangle {
                radius: 12
                color: row.isSelected ? WorkoutColors.goldTint
                                      : row.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.05) : "transparent"
            }
            contentItem: Item {
                Text {
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 60
                    text: String(row.modelData)
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: "Poppins"; font.pixelSize: 14
                    font.weight: row.isSelected ? Font.Bold : Font.Medium
                    color: AppColors.textPrimary
                }
                Text {
                    objectName: "workoutPickerCheck"
                    visible: row.isSelected
                    anchors.right: parent.right; anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    text: "check"
                    font.family: "Material Icons Round"; font.pixelSize: 20
                    color: WorkoutColors.gold
                }
            }
            ZvFocusRing { cornerRadius: 12 }
        }
    }
}
