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
        text: ZvKit.initials(avatar.name)
        font.family: "Poppins"; font.pixelSize: 0.4 * AppTheme.textScale * avatar.size; font.weight: Font.Bold
        color: "white"
    }
}
