import QtQuick
import QtQuick.Templates as T
import Zolvani

// A cover at full size over the page, pinch-zoomed and panned up to four
// times; a tap anywhere, Escape or "Close" closes it.
T.Popup {
    id: viewer
    objectName: "libraryCoverViewer"
    property string url
    parent: T.Overlay.overlay
    x: 0; y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    onClosed: destroy()
    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: AppTheme.reduceMotion ? 0 : 260 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: AppTheme.reduceMotion ? 0 : 220 } }
    background: Rectangle { color: Qt.rgba(0, 0, 0, 0.9) }
    contentItem: Item {
        TapHandler { onTapped: viewer.close() }
        Flickable {
            id: stage
            anchors { fill: parent; leftMargin: 20; rightMargin: 20; topMargin: 64; bottomMargin: 32 }
            contentWidth: width * picture.scale
            contentHeight: height * picture.scale
            clip: true
            interactive: picture.scale > 1
            PinchArea {
                width: stage.width * picture.scale
                height: stage.height * picture.scale
                pinch.target: picture
                pinch.minimumScale: 1
                pinch.maximumScale: 4
                CachedNetworkImage {
                    id: picture
                    objectName: "libraryCoverPicture"
                    width: stage.width
                    height: stage.height
                    transformOrigin: Item.TopLeft
                    url: viewer.url
                    fullSize: true
                    fit: CachedNetworkImage.Contain
                }
            }
        }
        ZvHeaderButton {
            objectName: "libraryCoverClose"
            anchors { right: parent.right; top: parent.top; margins: 14 }
            semanticLabel: "Close"
            onTap: viewer.close()
            Rectangle {
                anchors.centerIn: parent
                width: 36; height: 36; radius: 18
                color: Qt.rgba(1, 1, 1, 0.16)
                Text { anchors.centerIn: parent; text: "close"; font.family: "Material Icons Round"; font.pixelSize: 20; color: "white" }
            }
        }
    }
}
