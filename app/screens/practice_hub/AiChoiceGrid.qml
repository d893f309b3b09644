import QtQuick
import Zolvani

// Rows of two equal cells; an odd last choice leaves the right cell empty.
Grid {
    id: grid
    columns: 2
    columnSpacing: 10
    rowSpacing: 10
    readonly property real cellWidth: Math.floor((width - columnSpacing) / 2)
}
