import QtQuick
import QtQuick.Templates as T
import Zolvani

// One picture over the whole window with pan and zoom, and a close button.
// Closed by the button, a tap outside the picture or going back.
T.Popup {
    id: dialog
    objectName: "zoomImageDialog"

    property url source

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    dim: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 0
    background: Item {}
    T.Overlay.modal: Rectangle { color: "#8A000000" }

    contentItem: Column {
        spacing: 0

        Item { width: 1; height: 12 }

        Item {
            width: dialog.width
            height: 44
            Rectangle {
                objectName: "zoomCloseButton"
                width: 44
                height: 44
                radius: 22
                color: "#FFFFFF"
                // Alignment 0.9 of the free width.
                x: (parent.width - width) * 0.95
                Text {
                    anchors.centerIn: parent
                    text: "close"
                    color: "#F44336"
                    font.family: "Material Icons"
                    font.pixelSize: 24
                }
                TapHandler { onTapped: dialog.close() }
            }
        }

        Flickable {
            id: viewer
            width: dialog.width
            height: dialog.height - 56
            contentWidth: Math.max(width, picture.width * picture.scale)
            contentHeight: Math.max(height, picture.height * picture.scale)
            clip: true
            visible: dialog.source.toString() !== ""

            Image {
                id: picture
                objectName: "zoomPicture"
                width: viewer.width
                height: viewer.height
                source: dialog.source
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                transformOrigin: Item.TopLeft
                PinchHandler {
                    target: picture
                    minimumScale: 1
                    maximumScale: 5
                }
                WheelHandler {
                    target: picture
                    property: "scale"
                    acceptedModifiers: Qt.ControlModifier
                }
            }

            Text {
                anchors.centerIn: parent
                visible: picture.status === Image.Error
                text: "broken_image"
                color: "#FFFFFF"
                font.family: "Material Icons Round"
                font.pixelSize: 48
            }
        }
    }
}
