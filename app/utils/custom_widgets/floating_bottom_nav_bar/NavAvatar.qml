import QtQuick
import Zolvani

// The user's round avatar for the profile entry: a gold ring, a thin rim in
// the page colour, and inside it the picture, or the initials while it loads,
// when it fails or when there is none; with no name either, the entry's icon.
Item {
    id: avatar
    objectName: "navAvatar"
    property var item: ({})
    property color color: avatar.AppColors.textPrimary
    property real size: 32
    width: size; height: size

    readonly property string initials: ZvKit.initials(avatar.item.userName || "")
    readonly property string pictureUrl: (avatar.item.avatarUrl || "").trim()
    readonly property bool showsPicture: picture.status === CachedNetworkImage.Ready

    Rectangle {
        objectName: "navAvatarRing"
        anchors.fill: parent
        radius: width / 2
        color: "#C9A45C"
        Rectangle {
            anchors.fill: parent
            anchors.margins: 1.5
            radius: width / 2
            color: avatar.AppColors.dark ? "#1C1C1F" : "white"
            Rectangle {
                id: inner
                anchors.fill: parent
                anchors.margins: 1.5
                radius: width / 2
                color: avatar.AppColors.containerColor

                Rectangle {
                    objectName: "navAvatarInitials"
                    anchors.fill: parent
                    radius: width / 2
                    visible: !avatar.showsPicture && avatar.initials !== ""
                    color: ZvKit.avatarColor(0)
                    Text {
                        anchors.centerIn: parent
                        text: avatar.initials
                        color: "white"
                        font.pixelSize: 0.33 * avatar.size
                        font.weight: Font.Bold
                        lineHeight: 1.0
                    }
                }
                NavGlyph {
                    objectName: "navAvatarGlyph"
                    anchors.centerIn: parent
                    width: 0.54 * avatar.size; height: width
                    visible: !avatar.showsPicture && avatar.initials === ""
                    asset: avatar.item.iconAsset || ""
                    color: avatar.color
                }
                CachedNetworkImage {
                    id: picture
                    anchors.fill: parent
                    visible: false
                    url: avatar.pictureUrl
                    fit: CachedNetworkImage.Cover
                    decodeWidth: avatar.size
                }
                ZvRoundedPicture {
                    objectName: "navAvatarPicture"
                    anchors.fill: parent
                    visible: avatar.showsPicture
                    source: picture
                }
            }
        }
    }
}
