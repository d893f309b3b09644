import QtQuick
import QtQuick.Templates as T
import Zolvani

// The body of a library filter sheet: "Filters" with a close button, the
// sections of chips, and "Reset" beside the apply button. Tab walks the
// chips, Space toggles one, Enter applies, Escape closes.
FocusScope {
    id: root
    objectName: "libraryFilterSheet"
    // [{title, set, options: [{id, label, selected}]}]
    property var sections: []
    property bool canReset: false
    property string applyLabel
    property bool applyEnabled: true
    signal toggled(string set, string id)
    signal reset()
    signal apply()
    signal close()
    implicitHeight: column.implicitHeight
    Keys.onReturnPressed: if (applyEnabled) apply()
    Keys.onEnterPressed: if (applyEnabled) apply()

    Column {
        id: column
        width: root.width
        spacing: 12
        Item {
            width: parent.width
            height: 36
            Text { anchors.verticalCenter: parent.verticalCenter; text: "Filters"; font.family: "Poppins"; font.pixelSize: 18 * AppTheme.textScale; font.weight: Font.Bold; color: AppColors.textPrimary }
            ZvIconButton {
                objectName: "libraryFilterClose"
                anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                glyph: "close"
                label: "Close"
                onTap: root.close()
            }
        }
        Repeater {
            model: KeyedRowsModel { keyName: "set"; rows: root.sections }
            delegate: Column {
                id: section
                required property var row
                required property int index
                readonly property var modelData: row
                objectName: "libraryFilterSection_" + modelData.set
                width: column.width
                spacing: 8
                Rectangle { visible: section.index > 0; width: parent.width; height: 1; color: AppColors.borderLight }
                Text { text: section.modelData.title; font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold; color: AppColors.textPrimary }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        // Keyed, so a toggle keeps the chips and the keyboard's place.
                        model: KeyedRowsModel { keyName: "id"; rows: section.row.options }
                        delegate: LibraryFilterChip {
                            required property var row
                            objectName: "libraryFilterChip_" + section.row.set + "_" + row.id
                            label: row.label
                            selected: row.selected
                            onTap: root.toggled(section.row.set, row.id)
                        }
                    }
                }
            }
        }
        Row {
            width: parent.width
            spacing: 12
            topPadding: 8
            ZvOutlinedButton {
                objectName: "libraryFilterReset"
                width: (parent.width - 12) / 3
                label: "Reset"
                enabled: root.canReset
                onTap: root.reset()
            }
            ZvPrimaryButton {
                objectName: "libraryFilterApply"
                width: (parent.width - 12) * 2 / 3
                label: root.applyLabel
                enabled: root.applyEnabled
                onTap: root.apply()
            }
        }
    }
}
