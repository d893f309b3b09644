import QtQuick
import Zolvani

// The player's round picture on the hub, the initials (or a person) on the
// first avatar colour while it loads or when it fails.
Item {
    id: avatar
    property string name
    property string url
    readonly property string initials: ZvKit.initials(name)
    width: 36; height: 36
    Accessible.role: Accessible.Graphic
    Accessible.name: name
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: ZvKit.avatarColor(0)
        visible: picture.status !== Image.Ready
        Text {
            objectName: "challengeAvatarInitials"
            anchors.centerIn: parent
            text: avatar.initials !== "" ? avatar.initials : "person"
            font.family: avatar.initials !== "" ? "Poppins" : "Material Icons Round"
            font.pixelSize: Math.round((avatar.initials !== "" ? 0.34 : 0.55) * avatar.width)
            font.weight: Font.Bold
            color: "white"
        }
    }
    Image {
        id: picture
        anchors.fill: parent
        source: avatar.url
        sourceSize: Qt.size(72, 72)
        fillMode: Image.PreserveAspectCrop
        verticalAlignment: Image.AlignTop
        asynchronous: true
        visible: status === Image.Ready
    }
}
