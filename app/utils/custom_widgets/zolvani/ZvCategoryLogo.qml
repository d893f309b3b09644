import QtQuick
import Zolvani

// A category logo in a circle; `fallback` while loading, on failure and for
// an empty address. The picture is painted inside the circle itself, so its
// corners never show, whatever draws the scene.
Item {
    id: logo
    objectName: "zvCategoryLogo"
    property string url
    property real size: 40
    property Component fallback
    width: size; height: size

    CachedNetworkImage {
        id: picture
        anchors.fill: parent
        visible: false
        url: logo.url
        fit: CachedNetworkImage.Contain
        boxWidth: logo.size; boxHeight: logo.size
        decodeWidth: logo.size
    }
    ZvRoundedPicture {
        objectName: "zvCategoryLogoPicture"
        anchors.fill: parent
        visible: picture.status === CachedNetworkImage.Ready
        source: picture
        contain: true
    }
    Loader {
        objectName: "zvCategoryLogoFallback"
        anchors.fill: parent
        active: picture.status !== CachedNetworkImage.Ready
        sourceComponent: logo.fallback
    }
}
