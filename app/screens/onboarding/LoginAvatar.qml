import QtQuick
import Zolvani

// A round learner avatar: the picture, else a person glyph on one of three
// soft colours chosen by the index.
Rectangle {
    id: avatar
    property real size: 30
    property int index: 0
    property string source: ""
    property color ringColor: LoginPalette.background
    width: size
    height: size
    radius: size / 2
    color: ["#E8C9A0", "#B9CBE0", "#C7DCC4"][((index % 3) + 3) % 3]
    border.width: 2
    border.color: ringColor
    clip: true

    Text {
        anchors.centerIn: parent
        visible: picture.status !== CachedNetworkImage.Ready
        text: "👤"
        font.pixelSize: 17.4 * avatar.size / 30
        color: LoginPalette.ink
        opacity: 0.55
    }
    // The shared loader: cached, and bounded in size like every picture
    // from outside.
    CachedNetworkImage {
        id: picture
        anchors.fill: parent
        anchors.margins: 2
        url: avatar.source
        fit: CachedNetworkImage.Cover
        boxWidth: 30
        boxHeight: 30
        visible: status === CachedNetworkImage.Ready
    }
}
