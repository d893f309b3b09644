import QtQuick
import Zolvani

// One question of the form answered from a sheet of options: its label with
// an optional hint, the chosen option or what to choose, and the sheet.
Column {
    id: field
    property string label
    property string hint
    property var options: []
    property int index: -1
    property string emptyText
    property string pickTitle
    property string pickSubtitle
    property alias fieldName: select.objectName
    signal picked(int index)
    readonly property bool chosen: index >= 0 && index < options.length
    readonly property string chosenLabel: chosen ? String(options[index]) : ""
    spacing: 6

    Row {
        width: parent.width
        spacing: 0
        ZvFieldLabel { text: field.label }
        ZvFieldLabel { visible: field.hint !== ""; text: " · " + field.hint; color: AppColors.textTertiary; font.weight: Font.Medium }
    }
    ZvSelectField {
        id: select
        width: parent.width
        label: field.label
        value: field.chosen ? field.chosenLabel : field.emptyText
        placeholder: !field.chosen
        Accessible.name: field.label + ": " + (field.chosen ? field.chosenLabel : "not selected")
        onTap: {
            const rows = field.options.map((label, i) => ({ value: String(i), label: label }))
            ZvSheets.show(field, sheet, {
                title: field.pickTitle, subtitle: field.pickSubtitle, options: rows,
                selected: field.chosen ? String(field.index) : undefined,
                // The page may have closed while the sheet was open.
                selectedCallback: value => { if (field && value !== undefined) field.picked(Number(value)) }
            }, { scroll: false }, null)
        }
    }
    Component { id: sheet; ZvOptionSheet { } }
}
