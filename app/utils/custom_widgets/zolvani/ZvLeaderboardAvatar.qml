import QtQuick
import Zolvani

// A participant's picture, or the initials of the name on the soft fill;
// with a ring colour, a 2 px ring and the picture 2 px inside it.
Item {
    id: avatar
    property string name
    property var url: null
    property real size: 40
    property color ring: "transparent"
    property bool hasRing: false
    readonly property bool hasPicture: url !== null && url !== undefined && url !== ""
    readonly property real inset: hasRing ? 2 : 0
    width: size; height: size
    implicitWidth: size; implicitHeight: size

    Component {
        id: initialsFace
        Rectangle {
            radius: width / 2
            color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
            Text {
                objectName: "zvLeaderboardInitials"
                anchors.centerIn: parent
                text: ZvLeaderboardKit.initials(avatar.name)
                font.family: "Poppins"; font.pixelSize: 0.36 * avatar.size * AppTheme.textScale; font.weight: Font.Bold
                color: AppColors.textSecondary
            }
        }
    }
    Rectangle {
        id: clipCircle
        x: avatar.inset; y: avatar.inset
        width: avatar.size - 2 * avatar.inset; height: width
        radius: width / 2
        color: "transparent"
        Loader {
            anchors.fill: parent
            sourceComponent: avatar.hasPicture ? pictureFace : initialsFace
        }
    }
    Component {
        id: pictureFace
        ExtendedNetworkImage {
            id: picture
            url: avatar.url
            fit: CachedNetworkImage.Cover
            boxWidth: avatar.size; boxHeight: avatar.size
            decodeWidth: avatar.size; decodeHeight: avatar.size
            completedComponent: Component { ZvCirclePicture { picture: picture } }
        }
    }
    Rectangle {
        visible: avatar.hasRing
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: avatar.ring
    }
}
