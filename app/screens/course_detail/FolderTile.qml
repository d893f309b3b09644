import QtQuick
import Zolvani

// A 16:9 tile for a folder, a sub-topic or a PDF: its picture when there is
// one, else the glyph on soft indigo (also while the picture loads or when
// it fails).
Item {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: tile
    property string url: ""
    property string glyph: "folder"
    property real tileHeight: 44
    implicitHeight: tileHeight
    implicitWidth: tileHeight * 16 / 9
    Rectangle {
        anchors.fill: parent
        radius: tile.tileHeight * 0.2
        color: cd.indigoSoft
        visible: picture.status !== CachedNetworkImage.Ready
        Text { anchors.centerIn: parent; text: tile.glyph; font.family: "Material Icons Round"; font.pixelSize: tile.tileHeight * 0.6; color: cd.indigo }
    }
    Rectangle {
        anchors.fill: parent
        radius: tile.tileHeight * 0.2
        clip: true
        color: "transparent"
        visible: tile.url.length > 0
        CachedNetworkImage {
            id: picture
            anchors.fill: parent
            url: tile.url
            fit: CachedNetworkImage.Cover
        }
    }
}
