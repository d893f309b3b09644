import QtQuick
import QtQuick.Templates as T
import QtQuick.Window
import Zolvani

// The full picture of a media item over the whole window, "3 of 20" in its
// bar when there are several; Left and Right move through the items the grid was built from, the
// wheel or + and - zoom from 1× to 4×, Escape closes.
T.Popup {
    id: viewer
    objectName: "sharedMediaViewer"
    property var items: []
    property int index: 0
    readonly property var shown: items.length > 0 ? items[Math.min(index, items.length - 1)] : ({})
    parent: T.Overlay.overlay
    x: 0; y: 0
    width: parent ? parent.width : 400
    height: parent ? parent.height : 700
    modal: true
    focus: true
    padding: 0
    closePolicy: T.Popup.CloseOnEscape
    function openAt(model, position) {
        const list = []
        for (let i = 0; i < model.count; ++i) list.push(model.data(model.index(i, 0), Qt.UserRole + 1))
        items = list
        index = position
        zoom.scale = 1
        open()
    }
    // One picture alone, e.g. the one a message shows.
    function showOne(item) {
        items = [item]
        index = 0
        zoom.scale = 1
        open()
    }
    function step(by) {
        const next = index + by
        if (next < 0 || next >= items.length) return
        index = next
        zoom.scale = 1
    }
    background: Rectangle { color: "black" }
    contentItem: FocusScope {
        focus: true
        Keys.onLeftPressed: viewer.step(-1)
        Keys.onRightPressed: viewer.step(1)
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Plus || event.key === Qt.Key_Equal) { zoom.scale = Math.min(4, zoom.scale + 0.5); event.accepted = true }
            else if (event.key === Qt.Key_Minus) { zoom.scale = Math.max(1, zoom.scale - 0.5); event.accepted = true }
        }
        Item {
            anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
            clip: true
            Text {
                visible: !viewer.shown.filePath || picture.status === Image.Error
                anchors.centerIn: parent
                text: "broken_image"; font.family: "Material Icons Round"; font.pixelSize: 56; color: Qt.rgba(1, 1, 1, 0.38)
            }
            Item {
                id: zoom
                anchors.fill: parent
                Behavior on scale { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 120 } }
                Image {
                    id: picture
                    objectName: "sharedMediaImage"
                    anchors.fill: parent
                    // The full picture, never its thumbnail.
                    source: viewer.shown.filePath || ""
                    fillMode: Image.PreserveAspectFit
                    // Decoded to twice the window in device pixels (enough for
                    // the zoom), never the whole of a huge picture.
                    sourceSize: Qt.size(Math.max(1, Math.round(viewer.width * 2 * Screen.devicePixelRatio)),
                                        Math.max(1, Math.round(viewer.height * 2 * Screen.devicePixelRatio)))
                    asynchronous: true
                }
            }
            WheelHandler {
                onWheel: (event) => { zoom.scale = Math.max(1, Math.min(4, zoom.scale * (event.angleDelta.y > 0 ? 1.25 : 0.8))) }
            }
            PinchHandler { target: zoom; minimumScale: 1; maximumScale: 4 }
            Rectangle {
                visible: caption.text !== ""
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: caption.implicitHeight + 24
                gradient: Gradient { GradientStop { position: 0; color: "transparent" } GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.8) } }
                Text {
                    id: caption
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12; leftMargin: 16; rightMargin: 16 }
                    text: (viewer.shown.text || "").trim()
                    textFormat: Text.PlainText; wrapMode: Text.Wrap; maximumLineCount: 4; elide: Text.ElideRight
                    font.pixelSize: 14; color: "white"
                }
            }
        }
        Rectangle {
            id: bar
            width: parent.width; height: 56
            color: "black"
            T.AbstractButton {
                objectName: "sharedMediaClose"
                x: 8; anchors.verticalCenter: parent.verticalCenter
                width: 40; height: 40
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.Button
                Accessible.name: "Close"
                TapKeys.onTapped: viewer.close()
                onClicked: viewer.close()
                contentItem: Text { text: "close"; font.family: "Material Icons Round"; font.pixelSize: 24; color: "white"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                ZvFocusRing { cornerRadius: 20 }
            }
            Text {
                objectName: "sharedMediaPosition"
                visible: viewer.items.length > 1
                anchors.centerIn: parent
                text: (viewer.index + 1) + " of " + viewer.items.length
                font.pixelSize: 15; font.weight: Font.DemiBold; color: "white"
            }
        }
    }
}
