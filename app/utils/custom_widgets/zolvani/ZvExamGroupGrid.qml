import QtQuick
import Zolvani

// Exam-group cards in rows whose number of columns follows the width; rows
// are built as they scroll into view, each as tall as its tallest card.
// `itemDelegate` is a Component whose root gets `cardIndex`; the page's
// upper content goes in `header`.
ListView {
    id: grid
    property Component itemDelegate
    property int itemCount: 0
    readonly property int columns: ZvExamPickerKit.gridColumns(width)
    spacing: 12
    model: ZvExamPickerKit.gridRows(itemCount, columns)
    boundsBehavior: Flickable.StopAtBounds
    reuseItems: false

    delegate: Item {
        id: rowItem
        objectName: "zvExamGroupRow"
        readonly property int row: index
        width: grid.width
        readonly property real cellWidth: (width - (grid.columns - 1) * 12) / grid.columns
        readonly property real tallest: {
            let h = 0
            for (let i = 0; i < cells.count; ++i) {
                const cell = cells.itemAt(i)
                if (cell && cell.item) h = Math.max(h, cell.item.implicitHeight)
            }
            return h
        }
        height: tallest
        Repeater {
            id: cells
            model: grid.columns
            Loader {
                readonly property int cardIndex: rowItem.row * grid.columns + index
                x: index * (rowItem.cellWidth + 12)
                width: rowItem.cellWidth
                height: rowItem.tallest
                // A short last row keeps the column widths: its extra cells stay empty.
                active: cardIndex < grid.itemCount
                sourceComponent: grid.itemDelegate
                onLoaded: if ("cardIndex" in item) item.cardIndex = cardIndex
            }
        }
    }
}
