import QtQuick
import Zolvani

// One row, equal shares, 8 px gaps, every tile as tall as the tallest.
Item {
    id: strip
    default property list<Item> tiles
    property var insets: ({left: 0, top: 0, right: 0, bottom: 0})
    readonly property real tileHeight: {
        let h = 0
        for (let i = 0; i < tiles.length; ++i) h = Math.max(h, tiles[i].implicitHeight)
        return h
    }
    implicitWidth: 360
    implicitHeight: tileHeight + insets.top + insets.bottom
    height: implicitHeight
    Row {
        id: row
        x: strip.insets.left; y: strip.insets.top
        spacing: 8
        readonly property real share: (strip.width - strip.insets.left - strip.insets.right - 8 * (strip.tiles.length - 1)) / Math.max(1, strip.tiles.length)
        Repeater {
            model: strip.tiles.length
            Item {
                width: row.share; height: strip.tileHeight
                Component.onCompleted: {
                    const t = strip.tiles[index]
                    t.parent = this
                    t.width = Qt.binding(() => width)
                    t.height = Qt.binding(() => height)
                }
            }
        }
    }
}
