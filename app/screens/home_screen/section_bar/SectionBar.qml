import QtQuick
import QtQuick.Templates as T
import Zolvani

// The section switcher of the home tab and the standalone course page: four
// equal tiles (home, new courses, tests, books; -1 selects none) whose labels
// share one size that shrinks to fit. Only a tile other than the selected one
// reports a tap; Tab reaches every tile, Enter and Space choose it.
Item {
    id: bar
    objectName: "sectionBar"
    property int selectedTile: -1
    signal selected(int tile)

    implicitHeight: 44
    height: 44
    readonly property real tileWidth: SectionBarRules.tileWidth(width)
    readonly property real labelSize: SectionBarRules.fittedLabelSize(tileWidth, AppTheme.textScale) * AppTheme.textScale

    Row {
        x: 16
        spacing: 6
        Repeater {
            model: [
                { label: "Zolvani", glyph: "" },
                { label: "New Courses", glyph: "auto_awesome" },
                { label: "ZV Tests", glyph: "task_alt" },
                { label: "ZV Books", glyph: "menu_book" }
            ]
            delegate: T.AbstractButton {
                id: tile
                required property int index
                required property var modelData
                readonly property bool current: bar.selectedTile === index
                objectName: "sectionTile" + index
                width: bar.tileWidth
                height: 44
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.Button
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: current
                TapKeys.onTapped: clicked()
                onClicked: if (SectionBarRules.opens(index, bar.selectedTile)) bar.selected(index)

                background: Rectangle {
                    radius: 12
                    color: AppColors.dark ? Qt.rgba(1, 1, 1, tile.current ? 0.14 : 0.07) : Qt.rgba(1, 1, 1, tile.current ? 1 : 0.72)
                    border.width: tile.current ? 1.5 : 1
                    border.color: tile.current ? (AppColors.dark ? Qt.rgba(1, 0.83, 0, 0.7) : "#E2B007")
                                               : (AppColors.dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(1, 1, 1, 0.9))
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, tile.width - 8)
                        spacing: 2
                        AppLogoEmblem {
                            visible: tile.index === 0
                            side: 18
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            visible: tile.index !== 0
                            text: tile.modelData.glyph
                            font.family: "Material Icons Round"; font.pixelSize: 17
                            color: tile.current ? (AppColors.dark ? "#FFD400" : "#6E4E14") : AppColors.textPrimary
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            objectName: "sectionLabel" + tile.index
                            width: Math.min(implicitWidth, tile.width - 8 - 19)
                            anchors.verticalCenter: parent.verticalCenter
                            text: tile.modelData.label
                            textFormat: Text.PlainText
                            font.family: "Poppins"
                            font.pixelSize: bar.labelSize
                            font.bold: true
                            lineHeight: 1.2
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 6
                            elide: Text.ElideNone
                            color: tile.current ? (AppColors.dark ? "#FFD400" : "#6E4E14") : AppColors.textPrimary
                        }
                    }
                }
                ZvFocusRing { control: tile; cornerRadius: 12 }
            }
        }
    }
}
