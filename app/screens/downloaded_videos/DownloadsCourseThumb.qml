import QtQuick
import Zolvani

// A course's picture, or its initials on a pale amber tile while there is
// none, while it loads and when it fails.
Rectangle {
    id: thumb
    property string initials
    property string imageUrl
    property real cornerRadius: 10
    radius: cornerRadius
    clip: true
    color: AppColors.dark ? AppColors.withOpacity("#E8A500", 0.16) : "#FFF6D8"
    border.width: 0.5
    border.color: AppColors.withOpacity(AppColors.dark ? "#FFFFFF" : "#000000", 0.12)
    Text {
        anchors.centerIn: parent
        visible: picture.status !== CachedNetworkImage.Ready
        text: thumb.initials
        font.pixelSize: Math.max(1, thumb.height * 0.32)
        font.weight: Font.Black
        color: AppColors.dark ? "#FFD400" : "#8A6420"
    }
    CachedNetworkImage {
        id: picture
        anchors.fill: parent
        visible: thumb.imageUrl !== ""
        url: thumb.imageUrl
        fit: CachedNetworkImage.Cover
        decodeWidth: thumb.width
        decodeHeight: thumb.height
    }
}
