import QtQuick
import Zolvani

// The map of India on the location step: the painted country, the state's
// name at the focus and, for a district, up to three nearby learners.
Item {
    id: map
    objectName: "india_map"
    property bool hasFocus: false
    property double latitude: 0
    property double longitude: 0
    property string label: ""
    property bool districtMode: false
    property var peers: []
    readonly property var shownPeers: districtMode ? peers.slice(0, 3) : []
    readonly property var offsets: [Qt.point(-54, 10), Qt.point(48, -22), Qt.point(40, 46)]
    clip: true

    IndiaMapCanvas {
        id: canvas
        objectName: "india_map_canvas"
        anchors.fill: parent
        hasFocus: map.hasFocus
        focusLatitude: map.latitude
        focusLongitude: map.longitude
        districtMode: map.districtMode
        spokeCount: map.shownPeers.length
        accent: LoginPalette.accent
        background: LoginPalette.background
    }
    Text {
        objectName: "india_map_label"
        visible: map.hasFocus && map.label !== ""
        width: 160
        x: map.districtMode ? canvas.focusX + 26 - 160 : canvas.focusX - 80
        y: map.districtMode ? canvas.focusY - 24 : canvas.focusY - 9
        text: map.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: map.districtMode ? Text.AlignRight : Text.AlignHCenter
        font.pixelSize: map.districtMode ? 14 : 16
        font.weight: Font.Bold
        color: LoginPalette.ink
    }
    Repeater {
        model: map.hasFocus ? map.shownPeers : []
        Item {
            id: peer
            required property int index
            required property var modelData
            objectName: "india_map_peer_" + index
            readonly property point at: Qt.point(canvas.focusX + map.offsets[index].x, canvas.focusY + map.offsets[index].y)
            x: at.x - 32
            y: at.y - 15
            width: 64
            height: peerColumn.implicitHeight
            // Each peer pops in after the one before; whole at once under reduce-motion.
            property real entry: ThemeSettings.reduceMotion ? 1 : 0
            scale: entry
            opacity: Math.max(0, Math.min(1, entry))
            NumberAnimation on entry { running: !ThemeSettings.reduceMotion; from: 0; to: 1; duration: 350 + 120 * peer.index; easing.type: Easing.OutBack }
            Column {
                id: peerColumn
                width: parent.width
                spacing: 1
                LoginAvatar {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 30
                    index: peer.index
                    source: peer.modelData.avatar
                    ringColor: LoginPalette.accent
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: peer.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: LoginPalette.ink
                }
            }
        }
    }
}
