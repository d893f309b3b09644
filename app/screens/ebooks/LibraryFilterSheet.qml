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
                // title and their lines by number: a toggle changes a line in
                // place, so the keyboard stays on its chip.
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
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.DemiBold
                        color: AppColors.textPrimary
                    }
                    // The section's chips wrapped in lines as they fit, the
                    // lines made as they scroll into the sheet's window: a
                    // section may hold any number of values. The chip the
                    // keys are on is the section's one stop of Tab; Tab and
                    // the arrows go from chip to chip, Tab leaving after the
                    // last and Shift+Tab before the first; Up and Down go
                    // from line to line; Enter or Space picks the chip.
                    WrappedLines {
                        id: wrapped
                        items: section.row.chips
                        textRole: "label"
                        font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Medium
                        padding: 28
                        spacing: 8
                        width: section.width
                    }
                    ZvWindowedRows {
                        id: chipRows
                        objectName: "libraryFilterChips"
                        width: parent.width
                        // The lines stand 8 px apart; none under the last.
                        height: Math.max(0, implicitHeight - 8)
                        scroller: body
                        rowHeight: 44
                        model: KeyedRowsModel { keyName: "key"; rows: wrapped.lines }
                        property int currentIndex: 0
                        // The chip at `index`, if its line is made.
                        function chipAt(index) {
                            const line = view.itemAtIndex(wrapped.lineOf(index))
                            if (!line) return null
                            for (let i = 0; i < line.children.length; ++i)
                                if (line.children[i].at === index) return line.children[i]
                            return null
                        }
                        function moveTo(next) {
                            if (next < 0 || next >= wrapped.count || next === currentIndex) return false
                            currentIndex = next
                            bringIntoSight(wrapped.lineOf(next))
                            const chip = chipAt(next)
                            if (chip) chip.forceActiveFocus(Qt.TabFocusReason)
                            else Qt.callLater(focusCurrent)
                            return true
                        }
                        // Its line was still to be made when the keys came to it.
                        function focusCurrent() {
                            const chip = chipAt(currentIndex)
                            if (chip && view.activeFocus) chip.forceActiveFocus(Qt.TabFocusReason)
                        }
                        Connections {
                            target: wrapped
                            function onItemsChanged() {
                                if (chipRows.currentIndex >= wrapped.count) chipRows.currentIndex = Math.max(0, wrapped.count - 1)
                            }
                        }
                        Keys.onRightPressed: moveTo(currentIndex + 1)
                        Keys.onLeftPressed: moveTo(currentIndex - 1)
                        Keys.onDownPressed: moveTo(wrapped.stepLine(currentIndex, 1))
                        Keys.onUpPressed: moveTo(wrapped.stepLine(currentIndex, -1))
                        delegate: Row {
                            id: line
                            required property var row
                            spacing: 8
                            Repeater {
                                // By key: a chip picked changes in place, not
                                // made again under the tap that picked it.
                                model: KeyedRowsModel { keyName: "key"; rows: line.row.items }
                                delegate: LibraryFilterChip {
                                    id: chip
                                    required property var row
                                    required property int index
                                    readonly property int at: line.row.first + index
                                    objectName: "libraryFilterChip_" + row.key
                                    focusPolicy: at === chipRows.currentIndex ? Qt.TabFocus : Qt.NoFocus
                                    label: row.label
                                    selected: row.selected
                                    keyMarked: chipRows.view.activeFocus && chipRows.currentIndex === at
                                    // Before the chip's own step along the page's Tab order.
                                    Keys.onTabPressed: event => event.accepted = chipRows.moveTo(at + 1)
                                    Keys.onBacktabPressed: event => event.accepted = chipRows.moveTo(at - 1)
                                    onActiveFocusChanged: if (activeFocus) {
                                        chipRows.currentIndex = at
                                        chipRows.bringIntoSight(wrapped.lineOf(at))
                                    }
                                    onClicked: {
                                        chipRows.currentIndex = at
                                        frame.toggled(section.row.index, chip.row.key)
                                    }
                                }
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
