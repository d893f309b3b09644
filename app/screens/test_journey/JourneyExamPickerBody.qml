import QtQuick
import Zolvani

// What the exam picker shows, in the sheet or in the dialog: the rows that
// tick exams, and the button that shows the journey of the ticked ones.
FocusScope {
    id: body
    objectName: "journeyExamPicker"
    property JourneyPageState page
    // The frame around it: it has done(result).
    property var sheet
    readonly property bool dark: AppColors.dark
    readonly property color ink: dark ? "#F2F0EC" : "#16151A"
    readonly property color muted: dark ? "#9A958C" : "#8A857C"
    readonly property color hairline: dark ? "#2A2A31" : "#EEEBE5"
    implicitHeight: column.implicitHeight
    focus: true
    TapKeys.onTapped: if (picker.canApply) { picker.apply(); body.sheet.done(true) }
    Keys.onEscapePressed: body.sheet.done(undefined)

    JourneyExamPickerState { id: picker; page: body.page }

    Column {
        id: column
        width: parent.width
        Item {
            width: parent.width; height: 32
            Text { textFormat: Text.PlainText; anchors.verticalCenter: parent.verticalCenter; text: "Choose exams"; color: body.ink; font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.DemiBold }
            Rectangle {
                objectName: "journeyExamPickerClose"
                anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                width: 28; height: 28; radius: 14
                color: body.dark ? "#0E0E11" : "#FFFFFF"
                border.width: activeFocus ? 2 : 0; border.color: body.dark ? "#D9A36A" : "#C68B4E"
                activeFocusOnTab: true
                TapKeys.onTapped: body.sheet.done(undefined)
                Text { textFormat: Text.PlainText; anchors.centerIn: parent; text: "close"; font.family: "Material Icons Round"; font.pixelSize: 15; color: body.muted }
                TapHandler { onTapped: body.sheet.done(undefined) }
                Accessible.role: Accessible.Button
                Accessible.name: "Close"
            }
        }
        Repeater {
            model: picker.rows
            Item {
                required property var modelData
                required property int index
                objectName: "journeyExamRow_" + index
                width: column.width
                height: modelData.kind === "header" ? header.implicitHeight : rowLine.height
                activeFocusOnTab: modelData.kind !== "header"
                // Enter is the sheet's: it applies the choice.
                TapKeys.enter: false
                TapKeys.space: true
                TapKeys.onTapped: picker.toggle(index)
                Text {
                    textFormat: Text.PlainText
                    id: header
                    visible: parent.modelData.kind === "header"
                    leftPadding: 2; topPadding: 16; bottomPadding: 4
                    text: parent.modelData.label; color: body.muted
                    font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.letterSpacing: 0.66
                }
                Item {
                    id: rowLine
                    visible: parent.modelData.kind !== "header"
                    width: parent.width
                    height: Math.max(label.implicitHeight, 18) + 24
                    Rectangle { anchors.fill: parent; color: "transparent"; border.width: rowLine.parent.activeFocus ? 2 : 0; border.color: body.dark ? "#D9A36A" : "#C68B4E"; radius: 6 }
                    Text {
                        textFormat: Text.PlainText
                        id: label
                        x: 2 + (rowLine.parent.modelData.sub ? 14 : 0)
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - x - count.implicitWidth - 40
                        elide: Text.ElideRight
                        text: rowLine.parent.modelData.label; color: body.ink
                        font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
                        font.weight: rowLine.parent.modelData.state === 2 ? Font.DemiBold : Font.Normal
                    }
                    Text {
                        textFormat: Text.PlainText
                        id: count
                        anchors.right: box.left; anchors.rightMargin: 10; anchors.verticalCenter: parent.verticalCenter
                        text: rowLine.parent.modelData.count; color: body.muted; font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale
                    }
                    Rectangle {
                        id: box
                        anchors.right: parent.right; anchors.rightMargin: 2; anchors.verticalCenter: parent.verticalCenter
                        width: 18; height: 18; radius: 5
                        readonly property int state: rowLine.parent.modelData.state
                        color: state > 0 ? (body.dark ? "#D9A36A" : "#3A2A1A") : "transparent"
                        border.width: 1.5
                        border.color: state > 0 ? color : body.hairline
                        Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 120 } }
                        Text {
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            visible: box.state > 0
                            text: box.state === 2 ? "check" : "remove"
                            font.family: "Material Icons Round"; font.pixelSize: 13
                            color: body.dark ? "#1B1712" : "#F0CDA0"
                        }
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: body.hairline }
                    TapHandler { onTapped: picker.toggle(rowLine.parent.index) }
                }
                Accessible.role: Accessible.CheckBox
                Accessible.name: modelData.label
                Accessible.checked: modelData.state === 2
            }
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width; topPadding: 14
            horizontalAlignment: Text.AlignHCenter
            text: "Only exams you've taken a test in are shown."
            color: body.muted; font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale
        }
        Item { width: 1; height: 12 }
        ZvButtonBase {
            objectName: "journeyExamApply"
            width: parent.width
            label: picker.applyLabel
            enabled: picker.canApply
            fillColor: picker.canApply ? (body.dark ? "#D9A36A" : "#3A2A1A") : body.hairline
            foreground: picker.canApply ? (body.dark ? "#1B1712" : "#F0CDA0") : body.muted
            onTap: { picker.apply(); body.sheet.done(true) }
        }
        Item { width: 1; height: 24 }
    }
}
