import QtQuick
import Qt5Compat.GraphicalEffects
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
    // The banner's 16:9 frame across the screen's width.
    readonly property real bannerHeight: width * 9 / 16
    clip: true
    layer.enabled: true

    // The banner as the header shows it (cover fit); nothing while it loads
    // or when it fails.
    ExtendedNetworkImage {
        id: banner
        objectName: "zvBannerStatusStripImage"
        visible: false
        width: strip.width
        height: strip.bannerHeight
        url: strip.hasImage ? strip.imageUrl : ""
        fit: CachedNetworkImage.Cover
        loadingComponent: Component { Item {} }
        errorComponent: Component { Item {} }
        layer.enabled: true
    }

    // Three reflections of the banner, flipped about its centre with their
    // bottom on the strip's bottom edge; Gaussian strengths 8, 18 and 40
    // given as blur radii of about 2.5 sigma. The stronger two fade in towards
    // the top (a fade keeps a layer down to its first stop, none from the second).
    Item {
        id: sharp
        width: strip.width
        height: strip.height
        visible: false
        FastBlur {
            width: strip.width
            height: strip.bannerHeight
            y: strip.height - height
            source: banner
            radius: 20
            transform: Scale { origin.y: strip.bannerHeight / 2; yScale: -1 }
        }
    }
    Item {
        id: medium
        width: strip.width
        height: strip.height
        visible: false
        FastBlur {
            width: strip.width
            height: strip.bannerHeight
            y: strip.height - height
            source: banner
            radius: 45
            transform: Scale { origin.y: strip.bannerHeight / 2; yScale: -1 }
        }
    }
    Item {
        id: soft
        width: strip.width
        height: strip.height
        visible: false
        FastBlur {
            width: strip.width
            height: strip.bannerHeight
            y: strip.height - height
            source: banner
            radius: 64
            transform: Scale { origin.y: strip.bannerHeight / 2; yScale: -1 }
        }
    }
    Rectangle {
        id: mediumFade
        width: strip.width
        height: strip.height
        visible: false
        gradient: Gradient {
            GradientStop { position: 0; color: "#FF000000" }
            GradientStop { position: 0.3; color: "#FF000000" }
            GradientStop { position: 0.95; color: "#00000000" }
            GradientStop { position: 1; color: "#00000000" }
        }
    }
    Rectangle {
        id: softFade
        width: strip.width
        height: strip.height
        visible: false
        gradient: Gradient {
            GradientStop { position: 0; color: "#FF000000" }
            GradientStop { position: 0.1; color: "#FF000000" }
            GradientStop { position: 0.7; color: "#00000000" }
            GradientStop { position: 1; color: "#00000000" }
        }
    }

    ShaderEffectSource {
        objectName: "zvBannerStatusStripReflection"
        anchors.fill: parent
        visible: strip.hasImage
        sourceItem: sharp
    }
    OpacityMask { anchors.fill: parent; visible: strip.hasImage; source: medium; maskSource: mediumFade }
    OpacityMask { anchors.fill: parent; visible: strip.hasImage; source: soft; maskSource: softFade }

    Rectangle {
        objectName: "zvBannerStatusStripShade"
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.38) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.04) }
        }
    }
}
