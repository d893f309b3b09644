import QtQuick
import Zolvani

// The date of birth as a day, a month and a year; closes with the date
// ("yyyy-MM-dd") when it is set.
Column {
    id: body
    objectName: "dobSheet"
    property var sheet
    property string initialDate: ""
    width: parent ? parent.width : 360
    spacing: 0

    DobSheetState { id: dob; initialDate: body.initialDate }

    // Each picker lists its own numbers and has no search field.
    function pick(title, items, value, store) {
        const selected = items.find(function(item) { return item.id === value })
        ZvSheets.showPicker(body, function(item) { return item.name }, items, selected, title,
                            {searchFrom: 1000}, function(item) { if (item) store(item.id) })
    }

    ZvSheetHeader {
        width: parent.width
        title: "Date of birth"
        subtitle: "Age is worked out from this for exam eligibility."
    }
    Item { width: 1; height: 12 }
    Row {
        id: parts
        width: parent.width
        spacing: 10
        readonly property real unit: (width - 2 * spacing) / 34
        Repeater {
            // Three fixed fields, not service data.
            model: [
                {key: "Day", share: 8},
                {key: "Month", share: 16},
                {key: "Year", share: 10}
            ]
            delegate: Column {
                required property var modelData
                width: parts.unit * modelData.share
                spacing: 6
                Text {
                    text: modelData.key.toUpperCase()
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 10.5 * AppTheme.textScale; font.weight: Font.Bold
                    font.letterSpacing: 0.6
                    color: AppColors.textSecondary
                }
                ZvSelectField {
                    objectName: "dob" + modelData.key
                    width: parent.width
                    label: modelData.key
                    focusPolicy: Qt.StrongFocus
                    focus: modelData.key === "Day"
                    readonly property string shown: modelData.key === "Day" ? dob.dayLabel
                                                  : modelData.key === "Month" ? dob.monthLabel : dob.yearLabel
                    value: shown === "" ? "—" : shown
                    onTap: {
                        if (modelData.key === "Day") body.pick("Day", dob.days, dob.day, function(v) { dob.pickDay(v) })
                        else if (modelData.key === "Month") body.pick("Month", dob.months, dob.month, function(v) { dob.pickMonth(v) })
                        else body.pick("Year", dob.years, dob.year, function(v) { dob.pickYear(v) })
                    }
                    ZvFocusRing { cornerRadius: 12 }
                }
            }
        }
    }
    Item { width: 1; height: 10 }
    Text {
        objectName: "dobAge"
        width: parent.width
        text: dob.ageLine
        textFormat: Text.PlainText
        font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale
        color: AppColors.textSecondary
    }
    Item { width: 1; height: 16 }
    ZvPrimaryButton {
        objectName: "dobSet"
        width: parent.width
        label: "Set date"
        enabled: dob.date !== ""
        opacity: enabled ? 1 : 0.35
        onTap: if (body.sheet) body.sheet.done(dob.date)
    }
    Item { width: 1; height: 4 }
    ZvSheetCancel { objectName: "dobCancel" }
}
