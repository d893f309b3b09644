import QtQuick
import Zolvani

// A person's fallback face: the initials on the palette colour of a seed
// (the callers' choice: the name's length, a seat, a rank).
Rectangle {
    id: avatar
    property string name
    property var seed: name.length
    property real size: 40
    width: size; height: size; radius: size / 2
    color: ZvKit.avatarColor(seed)
    Text {
        objectName: "zvAvatarInitials"
        anchors.centerIn: parent
        // The circle does not grow with the text scale: large text shrinks
        // to the square inside it.
        width: avatar.size * 0.7; height: avatar.size * 0.7
        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.Fit
        minimumPixelSize: 6
        text: ZvKit.initials(avatar.name)
        textFormat: Text.PlainText
        font.family: "Poppins"; font.pixelSize: 0.4 * AppTheme.textScale * avatar.size; font.weight: Font.Bold
        color: "white"
    }
}
