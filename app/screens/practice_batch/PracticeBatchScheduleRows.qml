import QtQuick
import QtQuick.Templates as T
import Zolvani

// Schedule rows in runs of `columns`, 10 px apart, 14 px in from the sides.
Column {
    id: root
    property var rows: []
    property bool nested: false
    property int columns: 1
    signal act(string rowId, string action)
    spacing: 10
    Repeater {
        model: Math.ceil(root.rows.length / root.columns)
        delegate: Row {
            id: run
            required property int index
            x: 14
            spacing: 10
            readonly property real cellWidth: (root.width - 28 - spacing * (root.columns - 1)) / root.columns
            Repeater {
                id: cells
                model: root.columns
                delegate: PracticeBatchScheduleRow {
                    required property int index
                    readonly property int at: run.index * root.columns + index
                    width: run.cellWidth
                    visible: at < root.rows.length
                    row: visible ? root.rows[at] : ({})
                    nested: root.nested
                    onAct: (id, action) => root.act(id, action)
                }
            }
        }
    }
}
