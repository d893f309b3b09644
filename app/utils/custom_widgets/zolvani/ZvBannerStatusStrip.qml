import QtQuick
import Zolvani

// The blurred reflection of a banner filling the status-bar strip above a
// collapsing banner header: the banner's top edge mirrored upwards, more
// blurred towards the top, under a dark shade. The caller sizes it, keeps
// pointer events off it and fades it out when the header collapses.
Item {
    id: strip
    objectName: "zvBannerStatusStrip"
    property string imageUrl
    readonly property bool hasImage: imageUrl.trim() !== ""
    clip: true
    // Its own layer: page repaints do not repaint it.
    layer.enabled: true

    // The banner as the header loads it (cover fit, 16:9 across the width).
    CachedNetworkImage {
        id: banner
        visible: false
        width: strip.width
        height: strip.width * 9 / 16
        url: strip.hasImage ? strip.imageUrl.trim() : ""
        fit: CachedNetworkImage.Cover
    }
    ZvBannerReflection {
        objectName: "zvBannerStatusStripReflection"
        anchors.fill: parent
        visible: strip.hasImage && hasPicture
        source: banner
    }
    Rectangle {
        objectName: "zvBannerStatusStripShade"
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.38) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.04) }
        }
    }
}
