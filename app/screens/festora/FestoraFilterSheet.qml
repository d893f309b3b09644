import QtQuick
import QtQuick.Layouts
import Zolvani

// The past ceremonies' year and city. A choice applies at once, so the list
// behind the sheet follows before it closes; "Reset" keeps it open.
ColumnLayout {
    id: sheet
    objectName: "festoraFilterSheet"
    property FestoraHubScreenState hub
    spacing: 8
    implicitWidth: 360

    ZvSheetHeader {
        Layout.fillWidth: true
        title: "Filter Festora"
        showClose: true
    }
    ZvFieldLabel { text: "Year" }
    ZvSelectField {
        objectName: "festoraFilterYear"
        Layout.fillWidth: true
        label: "Year"
        value: sheet.hub ? sheet.hub.yearFilterLabel : ""
        onTap: ZvSheets.showOptions(sheet, "Year", sheet.hub.yearOptions, sheet.hub.yearFilter,
                                    function(year) { if (sheet.hub) sheet.hub.chooseYear(year) }, "All years")
    }
    ZvFieldLabel { text: "City"; Layout.topMargin: 6 }
    ZvSelectField {
        objectName: "festoraFilterCity"
        Layout.fillWidth: true
        label: "City"
        value: sheet.hub ? sheet.hub.cityFilterLabel : ""
        onTap: ZvSheets.showOptions(sheet, "City", sheet.hub.cityOptions, sheet.hub.cityFilter,
                                    function(city) { if (sheet.hub) sheet.hub.chooseCity(city) }, "All cities")
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 10
        spacing: 10
        ZvOutlinedButton {
            objectName: "festoraFilterReset"
            Layout.fillWidth: true
            Layout.preferredWidth: 10
            label: "Reset"
            onTap: if (sheet.hub) sheet.hub.resetFilters()
        }
        ZvPrimaryButton {
            objectName: "festoraFilterShow"
            Layout.fillWidth: true
            Layout.preferredWidth: 16
            label: "Show results"
            onTap: { const s = ZvKit.sheetOf(sheet); if (s) s.done(undefined) }
        }
    }
}
