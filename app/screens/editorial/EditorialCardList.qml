import QtQuick
import QtQuick.Controls
import Zolvani

// The rows of an editorial list as cards, one to four to a line by width.
Item {
    id: list
    property var model: null
    readonly property int columns: DesktopColumns.count(4, width, 560)
    readonly property real margin: DesktopColumns.isWide(width) ? 24 : 16
    readonly property real cellWidth: (width - 2 * margin - 10 * (columns - 1)) / columns

    GridView {
        id: grid
        objectName: "editorialCards"
        anchors { fill: parent; leftMargin: list.margin; topMargin: 8 }
        cellWidth: list.cellWidth + 10
        cellHeight: 126
        model: list.model
        clip: true
        ScrollBar.vertical: ScrollBar { }
        delegate: Item {
            id: cell
            required property var row
            required property int index
            width: list.cellWidth
            height: grid.cellHeight - 10
            EditorialCard {
                objectName: "editorialCard" + cell.index
                anchors.fill: parent
                row: cell.row
                onTap: list.model.open(cell.index)
            }
        }
    }
}
