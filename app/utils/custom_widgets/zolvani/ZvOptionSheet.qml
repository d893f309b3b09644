import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// Radio rows, optionally headed by an "all" row; a tap closes, then reports.
ColumnLayout {
    id: sheetBody
    property var sheet
    property string title
    property string subtitle
    property var options: []   // [{value, label}]
    property var selected
    property var allLabel
    property var selectedCallback
    readonly property var rows: ZvKit.optionRows(options, selected === undefined ? null : selected, allLabel === undefined ? null : allLabel)
    spacing: 0

    ZvSheetHeader { Layout.fillWidth: true; title: sheetBody.title; subtitle: sheetBody.subtitle; showClose: true }
    Item { implicitHeight: 8 }
    ListView {
        id: list
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: contentHeight
        clip: true
        model: sheetBody.rows
        delegate: T.AbstractButton {
            id: row
            objectName: "zvOptionRow"
            required property var modelData
            required property int index
            readonly property string label: modelData.label
            width: list.width
            implicitHeight: 50
            // Enter chooses like a tap; the arrows, and Tab within the
            // list, walk the rows: the list makes only the rows in sight,
            // so Tab alone would skip those not made yet.
            TapKeys.onTapped: clicked()
            Keys.onDownPressed: step(1)
            Keys.onUpPressed: step(-1)
            Keys.onTabPressed: event => walk(event, event.modifiers & Qt.ShiftModifier ? -1 : 1)
            Keys.onBacktabPressed: event => walk(event, -1)
            // Past either end Tab goes on out of the list as usual.
            function walk(event, by) {
                if (index + by < 0 || index + by >= list.count) event.accepted = false
                else step(by)
            }
            // However the keys come to a row, the list shows it.
            onActiveFocusChanged: if (activeFocus) list.positionViewAtIndex(index, ListView.Contain)
            function step(by) {
                const next = index + by
                if (next < 0 || next >= list.count) return
                // Not through the list's current row: the list would hand
                // it the keys for no reason of Tab's, and its ring would not show.
                list.positionViewAtIndex(next, ListView.Contain)
                const row = list.itemAtIndex(next)
                if (row) row.forceActiveFocus(Qt.TabFocusReason)
            }
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            Accessible.checked: modelData.selected
            onClicked: {
                const value = modelData.value
                sheetBody.sheet.done(undefined)
                if (typeof sheetBody.selectedCallback === "function") sheetBody.selectedCallback(value === null ? undefined : value)
            }
            background: Rectangle { radius: 12; color: row.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent" }
            // Inside the row: the list clips what lies beyond its rows.
            ZvFocusRing { cornerRadius: 10; anchors.margins: 1 }
            contentItem: RowLayout {
                Text { Layout.fillWidth: true; textFormat: Text.PlainText; text: row.modelData.label; elide: Text.ElideRight
                       font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                Rectangle {
                    implicitWidth: 22; implicitHeight: 22; radius: 11; color: "transparent"
                    border.width: 2
                    border.color: row.modelData.selected ? AppColors.textPrimary : AppColors.textTertiary
                    Rectangle { objectName: "zvOptionDot"; visible: row.modelData.selected; anchors.centerIn: parent; width: 10; height: 10; radius: 5; color: AppColors.textPrimary }
                }
            }
        }
    }
}
