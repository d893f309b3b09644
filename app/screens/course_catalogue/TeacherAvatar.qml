import QtQuick
import Zolvani

// A teacher's round photo, decoded at its drawn size; a person on the soft
// background while there is none or it fails.
Rectangle {
    id: avatar
    property var imageUrl
    property real size: 58
    readonly property bool hasPhoto: !!imageUrl
    width: size; height: size; radius: size / 2
    color: AppColors.softBg
    border.color: AppColors.borderLight
    border.width: 1.5
    Text {
        anchors.centerIn: parent
        text: "person"
        font.family: "Material Icons Round"
        font.pixelSize: avatar.size / 2
        color: AppColors.textTertiary
    }
    Loader {
        x: 3.5; y: 3.5
        width: avatar.size - 7; height: width
        active: avatar.hasPhoto
        sourceComponent: ExtendedNetworkImage {
            id: picture
            // A card being remade (a new list of teachers) reads its
            // teacher as nothing for a moment, before the loader goes.
            url: avatar.imageUrl || ""
            fit: CachedNetworkImage.Contain
            boxWidth: avatar.size; boxHeight: avatar.size
            decodeWidth: avatar.size; decodeHeight: avatar.size
            loadingComponent: Component { Item {} }
            errorComponent: Component { Item {} }
            completedComponent: Component { ZvCirclePicture { picture: picture } }
        }
    }
}
