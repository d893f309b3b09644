import QtQuick
import Zolvani

// The white rounded tile with the application logo (the outlined shield when
// the logo cannot be loaded).
Item {
    id: emblem
    objectName: "appLogoEmblem"
    property real side: 48
    property url logo: "qrc:/assets/images/logo_transparent.png"
    width: side
    height: side

    // Two soft shadows: a thin black rim and a blue-grey drop.
    Rectangle {
        anchors.fill: tile
        anchors.margins: -1
        radius: tile.radius + 1
        color: Qt.rgba(0, 0, 0, 0.06)
    }
    Rectangle {
        anchors.fill: tile
        anchors.topMargin: 4
        anchors.bottomMargin: -4
        radius: tile.radius
        color: Qt.rgba(0x0B / 255, 0x15 / 255, 0x38 / 255, 0.18 * 0.5)
    }

    Rectangle {
        id: tile
        anchors.fill: parent
        radius: 12
        color: "#FFFFFF"

        Image {
            id: image
            anchors.fill: parent
            anchors.margins: 4
            source: emblem.logo
            fillMode: Image.PreserveAspectFit
            visible: status !== Image.Error
        }

        Text {
            objectName: "logoFallback"
            anchors.centerIn: parent
            visible: image.status === Image.Error
            text: "shield"
            color: "#0066EB"
            font.family: "Material Icons Outlined"
            font.pixelSize: 22
        }
    }
}
