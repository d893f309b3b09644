import QtQuick
import Zolvani

// Stand-in for the home tab's section bar until the home tab builds its own:
// four equal tiles (home, new courses, tests, books; -1 selects none). Only a
// tile other than the selected one reports a tap.
Item {
    id: bar
    objectName: "sectionBar"
    property int selectedTile: -1
    signal selected(int tile)

    implicitHeight: 44
    height: 44
    readonly property real tileWidth: (width - 32 - 18) / 4

    Row {
        x: 16
        spacing: 6
        Repeater {
            model: ["Zolvani", "New Courses", "ZV Tests", "ZV Books"]
            delegate: Rectangle {
                id: tile
                required property int index
                required property string modelData
                readonly property bool current: bar.selectedTile === index
                objectName: "sectionTile" + index
                width: bar.tileWidth
                height: 44
                radius: 12
                color: AppColors.dark ? Qt.rgba(1, 1, 1, current ? 0.14 : 0.07) : Qt.rgba(1, 1, 1, current ? 1 : 0.72)
                border.width: current ? 1.5 : 1
                border.color: current ? (AppColors.dark ? Qt.rgba(1, 0.83, 0, 0.7) : "#E2B007")
                                      : (AppColors.dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(1, 1, 1, 0.9))
                Accessible.role: Accessible.Button
                Accessible.name: modelData
                Accessible.checked: current
                Text {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    text: tile.modelData
                    font.pixelSize: 13
                    font.bold: true
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    color: tile.current ? (AppColors.dark ? "#FFD400" : "#6E4E14") : AppColors.textPrimary
                }
                TapHandler { onTapped: if (!tile.current) bar.selected(tile.index) }
            }
        }
    }
}
