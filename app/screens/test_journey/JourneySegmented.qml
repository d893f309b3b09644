import QtQuick
import Zolvani

// A pill of options; a tap reports its option, also the selected one.
Rectangle {
    id: control
    property var options: []
    property int value: 0
    // Narrower than its labels want: each option takes an equal share and
    // its label shrinks to it.
    property real maxWidth: Infinity
    signal changed(int value)
    readonly property bool dark: AppColors.dark
    color: dark ? "#26241F" : "#F4F1EC"
    radius: 99
    width: row.implicitWidth + 6
    height: row.implicitHeight + 6
    Row {
        id: row
        x: 3; y: 3
        Repeater {
            model: control.options
            Rectangle {
                required property var modelData
                readonly property bool selected: modelData.value === control.value
                objectName: "segment_" + modelData.label
                height: Math.max(30, label.implicitHeight + 8)
                width: Math.min(label.implicitWidth + 28, (control.maxWidth - 6) / Math.max(1, control.options.length))
                radius: 99
                color: selected ? (control.dark ? "#D9A36A" : "#3A2A1A") : "transparent"
                border.width: activeFocus ? 2 : 0
                border.color: control.dark ? "#D9A36A" : "#3A2A1A"
                Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 150 } }
                activeFocusOnTab: true
                TapKeys.space: true
                TapKeys.onTapped: control.changed(modelData.value)
                Text {
                    textFormat: Text.PlainText
                    id: label; anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 16)
                    fontSizeMode: Text.HorizontalFit; minimumPixelSize: 6
                    text: parent.modelData.label
                    font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.Medium
                    color: parent.selected ? (control.dark ? "#1B1712" : "#F0CDA0") : (control.dark ? "#9A958C" : "#8A857C")
                }
                TapHandler { onTapped: control.changed(parent.modelData.value) }
                Accessible.role: Accessible.Button
                Accessible.name: modelData.label
                Accessible.checked: selected
            }
        }
    }
}
