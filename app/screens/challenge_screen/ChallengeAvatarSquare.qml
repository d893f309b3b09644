import QtQuick
import Zolvani

// A player's picture filling the versus panel; initials on the slot's colour
// while it loads or when it fails.
Item {
    id: avatar
    property string name
    property string url
    property int slot: 0
    readonly property string initials: ZvKit.initials(name)
    Accessible.role: Accessible.Graphic
    Accessible.name: name
    Rectangle {
        anchors.fill: parent
        color: ZvKit.avatarColor(avatar.slot)
        visible: picture.status !== Image.Ready
        Text {
            objectName: "challengeAvatarSquareInitials"
            anchors.centerIn: parent
            text: avatar.initials !== "" ? avatar.initials : "person"
            textFormat: Text.PlainText
            font.family: avatar.initials !== "" ? "Poppins" : "Material Icons Round"
            font.pixelSize: avatar.initials !== "" ? 34 : 48
            font.weight: Font.Bold
            color: "white"
        }
    }
    Image {
        id: picture
        anchors.fill: parent
        source: avatar.url
        fillMode: Image.PreserveAspectCrop
        verticalAlignment: Image.AlignTop
        asynchronous: true
        visible: status === Image.Ready
    }
}
