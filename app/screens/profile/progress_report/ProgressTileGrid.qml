import QtQuick
import Zolvani

// Course tiles in rows of `columns` equal cells, 24 apart; a short last row
// keeps the cell width. Rows are made as they come into the page's view.
ZvLazyRows {
    id: grid
    property var rows: []
    property int columns: 1
    readonly property real cellWidth: (width - (columns - 1) * 24) / Math.max(1, columns)
    // Every row is as tall as a tile whose title takes its two lines.
    rowHeight: Math.ceil(probe.implicitHeight)
    model: Math.ceil(rows.length / Math.max(1, columns))
    EnrolledCourseTile { id: probe; visible: false; width: grid.cellWidth; course: ({ title: "M\nM", subtitle: "M" }) }
    delegate: Row {
        id: line
        required property int index
        spacing: 24
        height: grid.rowHeight
        Repeater {
            model: grid.columns
            Item {
                required property int index
                readonly property int at: line.index * grid.columns + index
                width: grid.cellWidth
                height: grid.rowHeight
                EnrolledCourseTile {
                    objectName: "progressCourseTile"
                    visible: parent.at < grid.rows.length
                    width: parent.width
                    height: parent.height
                    course: visible ? grid.rows[parent.at] : ({})
                }
            }
        }
    }
}
