import QtQuick
import Zolvani

// Course tiles in rows of `columns` equal cells, 24 apart; a short last row
// keeps the cell width.
Grid {
    id: grid
    property var rows: []
    columnSpacing: 24
    Repeater {
        model: KeyedRowsModel { rows: grid.rows }
        EnrolledCourseTile {
            required property var row
            width: (grid.width - (grid.columns - 1) * 24) / grid.columns
            course: row
        }
    }
}
