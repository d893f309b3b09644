import QtQuick
import QtQuick.Templates as T
import Zolvani

// The home's band around the "Free for you" panel: the destinations the
// student has not pinned, a grid of six below 600 px of tile area, a
// scrolling row of all of them from 600.
Rectangle {
    id: band
    objectName: "freeForYouBand"
    color: AppColors.sectionBand
    implicitHeight: 14 + pad.implicitHeight + 14
    height: implicitHeight

    FreeForYouState { id: free; width: band.width - 24 - 24; textScale: AppTheme.textScale }

    ZvGlassPad {
        id: pad
        objectName: "freeForYouCard"
        x: 12; y: 14
        width: band.width - 24
        topPadding: 0
        bottomPadding: 0

        Column {
            id: content
            width: parent.width
            Item {
                width: parent.width
                height: 44
                Row {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 9
                    Text { text: "auto_awesome"; font.family: "Material Icons Round"; font.pixelSize: 18; color: "#E8A500"; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: "Free for you"; font.family: "Poppins"; font.pixelSize: 14; font.bold: true; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                }
                T.AbstractButton {
                    objectName: "freeForYouViewAll"
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    width: allText.implicitWidth + 8; height: 44
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: "View all free content"
                    TapKeys.onTapped: clicked()
                    onClicked: free.openAll()
                    Text { id: allText; anchors.centerIn: parent; text: "View all ›"; font.family: "Poppins"; font.pixelSize: 13; font.bold: true; color: AppColors.textPrimary }
                    ZvFocusRing { cornerRadius: 8 }
                }
            }
            // The tile area: 12 at the sides, 4 above, 8 below.
            Item {
                id: area
                x: 12
                width: parent.width - 24
                height: 4 + tiles.height + 8
                Item {
                    id: tiles
                    y: 4
                    width: parent.width
                    height: free.grid ? grid.height : row.height
                    Grid {
                        id: grid
                        objectName: "freeForYouGrid"
                        visible: free.grid
                        columns: 3
                        spacing: 8
                        Repeater {
                            model: free.grid ? free.tiles.slice(0, 6) : []
                            delegate: FreeTile { required property var modelData; tile: modelData; width: free.tileWidth; height: free.tileHeight; titleBox: free.titleBox; onTapped: free.open(modelData.label) }
                        }
                    }
                    ListView {
                        id: row
                        objectName: "freeForYouRow"
                        visible: !free.grid
                        width: parent.width
                        height: free.grid ? 0 : free.tileHeight
                        orientation: ListView.Horizontal
                        spacing: 8
                        clip: true
                        model: free.grid ? [] : free.tiles
                        // Tab may land on a tile outside the row's view: bring it in.
                        delegate: FreeTile { required property var modelData; required property int index; tile: modelData; width: free.tileWidth; height: free.tileHeight; titleBox: free.titleBox; onTapped: free.open(modelData.label)
                                             onActiveFocusChanged: if (activeFocus) row.positionViewAtIndex(index, ListView.Contain) }
                    }
                }
            }
        }
    }

    component FreeTile: ZvGlassPill {
        id: cell
        property var tile
        property real titleBox: 35
        objectName: "freeTile_" + tile.label
        radius: 16
        semanticLabel: tile.accessibleName
        activeFocusOnTab: true
        TapKeys.space: true
        TapKeys.onTapped: tapped()
        Item {
            id: face
            readonly property bool visualFocus: cell.activeFocus
            width: cell.width
            height: cell.height
            Column {
                x: 4; y: 9
                width: parent.width - 8
                spacing: 7
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 38; height: 38; radius: 13
                    color: AppColors.dark ? "#2A2A2E" : "white"
                    FreeContentGlyph {
                        anchors.centerIn: parent
                        path: cell.tile.glyph
                        filled: cell.tile.filled
                        size: 20
                        roundCap: true
                        color: AppColors.dark ? Qt.tint(cell.tile.color, "#59FFFFFF") : cell.tile.color
                    }
                }
                Item {
                    width: parent.width
                    height: cell.titleBox
                    Text {
                        width: parent.width
                        text: cell.tile.label
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        lineHeight: 1.2
                        font.family: "Poppins"; font.pixelSize: 14; font.bold: true
                        color: AppColors.textPrimary
                    }
                }
            }
            ZvFocusRing { control: face; cornerRadius: 16 }
        }
    }
}
