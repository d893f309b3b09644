import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// A schedule's editor: name, days, start and length; "Save schedule" keeps
// it open with a toast while it lacks a name or a day.
Column {
    id: body
    objectName: "focusScheduleEditor"
    property var sheet
    property FocusScreenState fm
    property var draft: ({})
    readonly property bool editing: (draft.id || "") !== ""
    property var days: draft.days || []
    property int startMinute: draft.startMinute || 0
    property int durationMinutes: draft.durationMinutes || 60
    width: parent ? parent.width : 360
    spacing: 12

    function toggleDay(day) {
        const next = days.slice()
        const at = next.indexOf(day)
        if (at >= 0) next.splice(at, 1); else next.push(day)
        days = next
    }
    function submit() {
        const result = { id: draft.id, name: nameField.text, days: days, startMinute: startMinute,
                         durationMinutes: durationMinutes, enabled: draft.enabled !== false }
        if (fm.submitSchedule(result)) sheet.done({ remove: false })
    }
    function acceptAction() { submit() }
    Component { id: timeSheet; FocusTimeSheet { } }

    FocusSectionTitle {
        title: body.editing ? "Edit schedule" : "New schedule"
        ZvHeaderButton {
            objectName: "focusScheduleDelete"
            visible: body.editing
            semanticLabel: "Delete schedule"
            onTap: body.sheet.done({ remove: true })
            Text { anchors.centerIn: parent; text: "delete_outline"; font.family: "Material Icons Round"; font.pixelSize: 22; color: "#EB231E" }
        }
    }
    Text { textFormat: Text.PlainText; text: "Name"; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
    C.TextField {
        id: nameField
        objectName: "focusScheduleName"
        width: parent.width
        text: body.draft.name || ""
        maximumLength: 30
        color: AppColors.textPrimary
    }
    Text { anchors.right: parent.right; textFormat: Text.PlainText; text: nameField.length + "/30"; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
    Text { textFormat: Text.PlainText; text: "Repeat on"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary }
    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]
            T.AbstractButton {
                id: dayChip
                required property string modelData
                required property int index
                readonly property bool on: body.days.indexOf(index + 1) >= 0
                objectName: "focusDay_" + modelData
                implicitWidth: 52; implicitHeight: 34
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.CheckBox
                Accessible.name: modelData
                Accessible.checked: on
                TapKeys.onTapped: clicked()
                onClicked: body.toggleDay(index + 1)
                background: Rectangle { radius: 17; color: dayChip.on ? Qt.rgba(0x16 / 255, 0xA3 / 255, 0x4A / 255, 0.25) : AppColors.chipBg; border.width: 1; border.color: AppColors.borderLight }
                contentItem: Text { horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; textFormat: Text.PlainText; text: dayChip.modelData; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textPrimary }
                ZvFocusRing { cornerRadius: 17 }
            }
        }
    }
    PlannerTap {
        objectName: "focusScheduleStart"
        width: parent.width; height: 44
        semanticLabel: "Starts at " + body.fm.timeOfDay(body.startMinute)
        onTapped: ZvSheets.show(body, timeSheet, { minute: body.startMinute }, { scroll: false }, picked => {
            if (picked !== undefined) body.startMinute = picked
        })
        Row { anchors.verticalCenter: parent.verticalCenter; spacing: 8
            Text { text: "schedule"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textSecondary }
            Text { textFormat: Text.PlainText; text: "Starts at"; font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textPrimary } }
        Text { objectName: "focusScheduleStartText"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: body.fm.timeOfDay(body.startMinute); font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
    }
    Item {
        width: parent.width; height: 32
        Row { anchors.verticalCenter: parent.verticalCenter; spacing: 8
            Text { text: "timer"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textSecondary }
            Text { textFormat: Text.PlainText; text: "Duration"; font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textPrimary } }
        Text { objectName: "focusScheduleLength"; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: body.fm.duration(body.durationMinutes); font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
    }
    T.Slider {
        id: length
        objectName: "focusScheduleSlider"
        width: parent.width; height: 32
        from: 15; to: 240; stepSize: 15
        snapMode: T.Slider.SnapAlways
        value: body.durationMinutes
        focusPolicy: Qt.TabFocus
        Accessible.name: body.fm.duration(Math.round(value))
        onMoved: body.durationMinutes = Math.round(value)
        background: Item {
            Rectangle { y: (length.height - 6) / 2; width: length.width; height: 6; radius: 3; color: AppColors.progressBg }
            Rectangle { y: (length.height - 6) / 2; width: length.visualPosition * length.width; height: 6; radius: 3; color: "#16A34A" }
        }
        handle: Rectangle {
            x: length.visualPosition * (length.width - width); y: (length.height - height) / 2
            width: 20; height: 20; radius: 10; color: "#16A34A"
            border.width: length.visualFocus ? 3 : 0; border.color: AppColors.accentBlue
        }
    }
    FocusButton { objectName: "focusScheduleSave"; width: parent.width; label: "Save schedule"; onTapped: body.submit() }
}
