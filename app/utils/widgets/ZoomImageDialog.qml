import QtQuick
import QtQuick.Templates as T
import Zolvani

// One picture over the whole window with pan and zoom, and a close button.
// Closed by the button, a tap outside the picture or going back.
T.Popup {
    id: dialog
    objectName: "zoomImageDialog"

    // A file or in-memory picture.
    property url source
    // A network picture (http or https).
    property string networkUrl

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
            contentWidth: Math.max(width, content.width * content.scale)
            contentHeight: Math.max(height, content.height * content.scale)
            clip: true
            visible: dialog.source.toString() !== "" || dialog.networkUrl !== ""

            Item {
                id: content
                width: viewer.width
                height: viewer.height
                transformOrigin: Item.TopLeft

                // A file or bytes.
                Image {
                    id: picture
                    objectName: "zoomPicture"
                    anchors.fill: parent
                    visible: dialog.networkUrl === ""
                    source: dialog.source
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }

                // A network picture comes through the shared loader and its
                // disk cache, at full size, with the loader's own states.
                ExtendedNetworkImage {
                    objectName: "zoomNetworkPicture"
                    anchors.fill: parent
                    visible: dialog.networkUrl !== ""
                    url: dialog.networkUrl
                    fullSize: true
                    fit: CachedNetworkImage.Contain
                }

                PinchHandler {
                    target: content
                    minimumScale: 1
                    maximumScale: 5
                }
                WheelHandler {
                    target: content
                    property: "scale"
                    acceptedModifiers: Qt.ControlModifier
                }
            }

            Text {
                anchors.centerIn: parent
                visible: picture.visible && picture.status === Image.Error
                text: "broken_image"
                color: "#FFFFFF"
                font.family: "Material Icons Round"
                font.pixelSize: 48
            }
        }
    }
}
