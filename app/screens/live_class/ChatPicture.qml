import QtQuick
import QtQuick.Window
import Zolvani

// The picture of a chat image message, in the list and in the pinned box: a
// network address on a picture host, or the bytes of a data URI; a grey box
// with a broken-image icon when it cannot be shown. A tap zooms it.
Item {
    id: picture
    property string value
    // The source as the picture loader reads it; empty when undecodable.
    readonly property string source: value.length > 0 ? ChatPictures.source(picture, value) : ""
    objectName: "chatPictureBox"
    implicitWidth: 220
    implicitHeight: source.length > 0 && image.status === Image.Ready
                    ? Math.min(image.implicitHeight * width / Math.max(1, image.implicitWidth), 260) : 90

    Image {
        id: image
        objectName: "chatPicture"
        anchors.fill: parent
        source: picture.source
        // Decoded at the window's width in device pixels, not at full size.
        sourceSize.width: Math.round((picture.Window.window ? picture.Window.window.width : 400) * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
    Rectangle {
        objectName: "chatPictureUndecodable"
        anchors.fill: parent
        visible: picture.source.length === 0 || image.status === Image.Error
        color: "#E0E0E0"
        radius: 6
        Text { anchors.centerIn: parent; text: "broken_image"; font.family: "Material Icons Outlined"; font.pixelSize: 32; color: "#757575" }
    }
    MouseArea {
        objectName: "chatPictureZoom"
        anchors.fill: parent
        enabled: picture.source.length > 0
        cursorShape: Qt.PointingHandCursor
        onClicked: ChatPictures.openZoomed(picture, picture.value)
    }
}
