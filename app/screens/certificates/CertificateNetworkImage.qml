import QtQuick
import Zolvani

// The certificate picture decoded at its drawn width, the badge while it
// loads, fails or has no address.
Item {
    id: image
    property string url
    readonly property string address: url.trim()
    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        visible: picture.status !== CachedNetworkImage.Ready
        text: "workspace_premium"
        font.family: "Material Icons Round"; font.pixelSize: Math.max(18, Math.min(image.width, image.height) / 3)
        color: AppColors.textTertiary
    }
    CachedNetworkImage {
        id: picture
        objectName: "certificatePicture"
        anchors.fill: parent
        visible: image.address !== ""
        url: image.address
        fit: CachedNetworkImage.Contain
        decodeWidth: Math.max(1, Math.ceil(image.width * Screen.devicePixelRatio))
    }
}
