import QtQuick
import Zolvani

// A player's round picture, the silhouette while it loads or when it fails.
Item {
    id: avatar
    property string url
    width: 44; height: 44
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: width / 2
        clip: true
        color: "transparent"
        ChallengeDummyAvatar { anchors.fill: parent; size: 44; round: true; visible: picture.status !== Image.Ready }
        Image {
            id: picture
            anchors.fill: parent
            source: avatar.url
            sourceSize: Qt.size(88, 88)
            fillMode: Image.PreserveAspectCrop
            verticalAlignment: Image.AlignTop
            asynchronous: true
            visible: status === Image.Ready
        }
    }
}
