import QtQuick
import QtQuick.Layouts
import Zolvani

// The share dialog's rows; a row closes the sheet with its key. Tab, Up and
// Down move between the rows, Enter takes one, Escape closes.
ColumnLayout {
    id: body
    objectName: "shareDialog"
    property var sheet
    property int ticket: 0
    readonly property var rows: ShareDialog.rows(ticket)
    spacing: 8

    ZvSheetHeader {
        Layout.fillWidth: true
        title: ShareDialog.title(body.ticket)
        titleMaxLines: 3
        showClose: true
    }

    Repeater {
        id: rowsView
        model: body.rows
        delegate: ZvListRow {
            required property var modelData
            required property int index
            objectName: "shareRow_" + modelData.key
            Layout.fillWidth: true
            glyph: modelData.glyph
            title: modelData.label
            isLast: index === body.rows.length - 1
            onClicked: if (body.sheet) body.sheet.done(modelData.key)
            Keys.onUpPressed: if (index > 0) rowsView.itemAt(index - 1).forceActiveFocus(Qt.TabFocusReason)
            Keys.onDownPressed: if (index < body.rows.length - 1) rowsView.itemAt(index + 1).forceActiveFocus(Qt.TabFocusReason)
        }
    }
}
