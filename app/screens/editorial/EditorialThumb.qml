import QtQuick
import Zolvani

// A picture over the app's logo, which stays when there is none or it fails.
Rectangle {
    id: thumb
    property string url
    property real cornerRadius: 12
    radius: cornerRadius
    color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
    clip: true

    Image {
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height) * 0.5
        height: width
        fillMode: Image.PreserveAspectFit
        source: Utils.appLogo(AppColors.dark)
        visible: picture.status !== CachedNetworkImage.Ready
    }
    ExtendedNetworkImage {
        id: picture
        anchors.fill: parent
        visible: thumb.url !== ""
        url: thumb.url
        fit: CachedNetworkImage.Cover
        decodeWidth: Math.max(1, width)
        errorComponent: Component { Item {} }
    }
}
