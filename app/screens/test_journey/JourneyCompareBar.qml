import QtQuick
import QtQuick.Templates as T
import Zolvani

// "COMPARE WITH" and a check chip per benchmark (topper, then average) in
// one pill across the page.
Rectangle {
    id: bar
    property JourneyPageState journey
    readonly property bool dark: AppColors.dark
    readonly property color muted: dark ? "#9A958C" : "#8A857C"
    readonly property color ink: dark ? "#F2F0EC" : "#16151A"
    radius: 99
    color: dark ? "#1B1B20" : "#FFFFFF"
    border.width: 1
    border.color: dark ? "#2A2A31" : "#EEEBE5"
    implicitHeight: strip.implicitHeight + 6

    Row {
        id: strip
        x: 3; y: 3
        width: bar.width - 6
        Item { width: 10; height: 1 }
        Text {
            id: caption
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            // A large text size shrinks the caption rather than the chips.
            width: Math.min(implicitWidth, strip.width * 0.3)
            fontSizeMode: Text.HorizontalFit; minimumPixelSize: 6
            text: "COMPARE WITH"
            color: bar.muted
            font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.letterSpacing: 0.5
        }
        Item { width: 6; height: 1 }
        // Kept by label: a toggle updates its chip in place, which keeps
        // the keyboard.
        Repeater {
            model: KeyedRowsModel { rows: bar.journey ? bar.journey.compares : []; keyName: "label" }
            T.AbstractButton {
                id: chip
                required property var row
                readonly property var modelData: row
                readonly property bool on: modelData.on
                objectName: "journeyCompare_" + modelData.label
                width: (strip.width - 16 - caption.width) / 2
                implicitHeight: chipRow.implicitHeight + 16
                focusPolicy: Qt.TabFocus
                TapKeys.onTapped: clicked()
                onClicked: bar.journey.toggleCompare(modelData.value)
                Accessible.role: Accessible.CheckBox
                Accessible.checkable: true
                Accessible.checked: on
                Accessible.name: "Compare with " + modelData.label.toLowerCase()
                background: Rectangle {
                    radius: 99
                    color: chip.pressed ? (bar.dark ? "#26241F" : "#F4F1EC") : "transparent"
                }
                contentItem: Item {
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, chip.width - 12)
                        spacing: 0
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 15; height: 15; radius: 4
                            border.width: 1.5
                            border.color: chip.on ? (bar.dark ? "#D9A36A" : "#3A2A1A") : (bar.dark ? "#5E594F" : "#CFC8BC")
                            color: chip.on ? (bar.dark ? "#D9A36A" : "#3A2A1A") : "transparent"
                            Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 150 } }
                            Behavior on border.color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 150 } }
                            Text {
                                anchors.centerIn: parent
                                visible: chip.on
                                text: "check"
                                font.family: "Material Icons Round"; font.pixelSize: 11
                                color: bar.dark ? "#1B1712" : "#F0CDA0"
                            }
                        }
                        Item { width: 7; height: 1 }
                        Text {
                            id: label
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            // Scaled down to the chip, never wrapped nor grown.
                            width: Math.min(implicitWidth, Math.max(0, chip.width - 12 - 15 - 7 - 6 - 14))
                            fontSizeMode: Text.HorizontalFit; minimumPixelSize: 6
                            text: chip.modelData.label
                            color: chip.on ? bar.ink : bar.muted
                            font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.Medium
                        }
                        Item { width: 6; height: 1 }
                        JourneyLineSampleItem {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14; height: 3
                            color: bar.muted
                            dashes: chip.modelData.label === "Topper" ? [3, 2] : [1.5, 2]
                            lineWidth: 1.6
                        }
                    }
                }
                ZvFocusRing { cornerRadius: 99 }
            }
        }
    }
}
