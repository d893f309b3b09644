import QtQuick
import QtQuick.Controls
import Zolvani

// The frame of a library filter sheet: "Filters" and its close button, the
// sections (or a message in their place), and Reset beside the apply button
// whose label follows the match count. What the sections hold, the count
// and the noun ("ebook", "book") are the owner's.
Item {
    id: frame
    objectName: "libraryFilterSheet"
    // [{title, index, chips: [{key, label, selected}]}]; `index` is the
    // owner's name for the section (a number or a word), handed back on a toggle.
    property var sections: []
    property string message
    property bool loading: false
    property bool canReset: false
    property string applyLabel
    property bool applyEnabled: true
    signal toggled(var section, string key)
    signal reset()
    signal apply()

    width: parent ? parent.width : 360
    // Enter not taken by a chip or button applies, while something matches.
    function acceptAction() { if (applyEnabled) apply() }
    implicitHeight: header.height + body.height + bar.height + 12

    ZvSheetHeader {
        id: header
        width: parent.width
        title: "Filters"
        showClose: true
    }

    Flickable {
        id: body
        anchors { top: header.bottom; topMargin: 4 }
        width: parent.width
        height: Math.min(contentHeight, Math.max(120, (frame.Window.height || 800) * 0.86 - header.height - bar.height - 60))
        contentHeight: bodyColumn.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { }
        Column {
            id: bodyColumn
            width: parent.width
            spacing: 14
            Item {
                visible: frame.loading
                width: parent.width; height: 96
                ZvSpinner { objectName: "libraryFiltersLoading"; anchors.centerIn: parent; size: 26; color: "#E8A500" }
            }
            Text {
                objectName: "libraryFiltersMessage"
                visible: !frame.loading && frame.message !== ""
                width: parent.width
                topPadding: 24; bottomPadding: 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: frame.message
                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
                color: AppColors.textSecondary
            }
            Repeater {
                // The sections of the filter options, three at most, kept by
                // title and their chips by key: a toggle changes a chip in
                // place, so the keyboard stays on it.
                model: KeyedRowsModel { keyName: "title"; rows: frame.message === "" ? frame.sections : [] }
                delegate: Column {
                    id: section
                    required property var row
                    required property int index
                    width: bodyColumn.width
                    spacing: 10
                    Rectangle { visible: section.index > 0; width: parent.width; height: 1; color: AppColors.divider }
                    Text {
                        text: section.row.title
                        font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.DemiBold
                        color: AppColors.textPrimary
                    }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: KeyedRowsModel { keyName: "key"; rows: section.row.chips }
                            delegate: LibraryFilterChip {
                                required property var row
                                objectName: "libraryFilterChip_" + row.key
                                label: row.label
                                selected: row.selected
                                onClicked: frame.toggled(section.row.index, row.key)
                            }
                        }
                    }
                }
            }
        }
    }

    Row {
        id: bar
        anchors { top: body.bottom; topMargin: 12 }
        width: parent.width
        height: 50
        spacing: 10
        ZvOutlinedButton {
            objectName: "libraryFiltersReset"
            width: (parent.width - 10) * 0.35
            label: "Reset"
            enabled: frame.canReset
            opacity: enabled ? 1 : 0.45
            onTap: frame.reset()
        }
        ZvPrimaryButton {
            objectName: "libraryFiltersApply"
            width: (parent.width - 10) * 0.65
            label: frame.applyLabel
            enabled: frame.applyEnabled
            opacity: enabled ? 1 : 0.45
            onTap: frame.apply()
        }
    }
}
