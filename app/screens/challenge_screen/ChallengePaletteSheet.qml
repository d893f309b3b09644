import QtQuick
import Zolvani

// The question palette of one section: the legend, then one cell per
// question; a cell closes the sheet with its index.
Column {
    id: body
    property var sheet
    // () -> [{label, color}]
    property var legend: function() { return [] }
    // [{number, current, ...}] as the page's state gives them
    property var cells: []
    // cell -> {background, foreground}. Asked where a cell shows, not once
    // as the sheet opens, so a turn of the theme while it shows colours the
    // cells and the legend again.
    property var paint: function(cell) { return {background: "transparent", foreground: AppColors.textPrimary} }
    width: parent ? parent.width : 360
    spacing: 14

    ZvSheetHeader { width: parent.width; title: "Question palette"; showClose: true }
    Flow {
        width: parent.width
        spacing: 14
        Repeater {
            model: body.legend()
            Row {
                spacing: 6
                Rectangle { width: 12; height: 12; radius: 3; color: modelData.color; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: modelData.label
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 12
                    color: AppColors.textSecondary
                }
            }
        }
    }
    Grid {
        id: grid
        width: parent.width
        readonly property real side: Math.min(64, (width - (columns - 1) * spacing) / columns)
        columns: Math.max(5, Math.floor((width + spacing) / (64 + spacing)))
        spacing: 10
        Repeater {
            model: body.cells
            Rectangle {
                objectName: "challengePaletteCell" + index
                readonly property var look: body.paint(modelData)
                width: grid.side; height: grid.side; radius: 12
                color: look.background
                // The current question is outlined; the keyboard's cell has
                // the kit's ring, so the two never look alike.
                border.width: modelData.current ? 2 : 0
                border.color: AppColors.textPrimary
                activeFocusOnTab: true
                readonly property bool visualFocus: activeFocus
                Accessible.role: Accessible.Button
                Accessible.name: "Question " + modelData.number
                Accessible.selected: modelData.current
                TapKeys.space: true
                TapKeys.onTapped: body.sheet.done(index)
                Text {
                    anchors.centerIn: parent
                    text: modelData.number
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                    color: parent.look.foreground
                }
                TapHandler { onTapped: body.sheet.done(index) }
                ZvFocusRing { cornerRadius: 12 }
            }
        }
    }
    Item { width: 1; height: 8 }
}
