import QtQuick
import Zolvani

// A category logo in a circle; `fallback` while loading, on failure and for
// an empty address.
Item {
    id: logo
    property string url
    property real size: 40
    property Component fallback
    width: size; height: size
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: logo.size / 2
        clip: true
        color: "transparent"
        ExtendedNetworkImage {
            anchors.fill: parent
            url: logo.url
            fit: CachedNetworkImage.Contain
            boxWidth: logo.size; boxHeight: logo.size
            decodeWidth: logo.size
            loadingComponent: logo.fallback
            errorComponent: logo.fallback
        }
    }
}
