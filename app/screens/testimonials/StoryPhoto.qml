import QtQuick
import Zolvani

// A story's photo, or a field of its colour with the initials of its name
// while there is no photo, while it loads and when it fails.
Item {
    id: photo
    property var story: ({})
    property int seed: 0
    property real fallbackWidth: 300
    // The photo's space is bounded both ways (a tile); else only its width.
    property bool bounded: true
    clip: true

    Component {
        id: placeholder
        Rectangle {
            readonly property color tone: ZvKit.avatarColor(photo.seed)
            color: Qt.tint(AppColors.containerColor, AppColors.withOpacity(tone, AppColors.dark ? 0.28 : 0.14))
            Rectangle {
                readonly property real diameter: 0.44 * Math.min(photo.width, photo.height)
                anchors.centerIn: parent
                width: diameter; height: diameter; radius: diameter / 2
                color: parent.tone
                Text {
                    anchors.centerIn: parent
                    text: ZvKit.initials(photo.story.name || "")
                    color: "white"
                    font.family: "Poppins"; font.weight: Font.Bold
                    font.pixelSize: Math.max(1, 0.38 * parent.diameter)
                    textFormat: Text.PlainText
                }
            }
        }
    }

    // Under the photo too: it shows until the photo is there, and again
    // when it fails.
    Loader {
        objectName: "storyPhotoPlaceholder"
        anchors.fill: parent
        sourceComponent: placeholder
    }
    Loader {
        anchors.fill: parent
        active: photo.story.hasPhoto === true
        sourceComponent: ExtendedNetworkImage {
            objectName: "storyPhotoPicture"
            url: photo.story.photo
            fit: CachedNetworkImage.Cover
            decodeWidth: photo.bounded ? photo.width : photo.fallbackWidth
            decodeHeight: photo.bounded ? photo.height : 0
            loadingComponent: Item {}
            errorComponent: Item {}
        }
    }
}
