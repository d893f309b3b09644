import QtQuick
import ClearPane

// A glow and legibility halo for text and icons on glass: soft shadows
// under the content, an optional radial glow and an optional backdrop blur.
// It switches itself off on solid glass.
Item {
    id: root

    property real strength: 0
    property color color: LiquidGlassKit.haloColor(LiquidGlassContext.dark)
    property real glowRadius: 0.85
    property real glow: 0
    property real haloBlur: 0
    property Item backdrop: null
    default property Item contentItem: null

    readonly property bool active: strength > 0 && !LiquidGlassContext.onSolidSurface
    readonly property real blurSigma: active
        ? LiquidGlassKit.haloBackdropSigma(haloBlur, strength, LiquidGlassContext.quality) : 0
    readonly property var shadows: LiquidGlassKit.haloShadows(color, strength)

    implicitWidth: contentItem ? contentItem.implicitWidth : 0
    implicitHeight: contentItem ? contentItem.implicitHeight : 0

    onContentItemChanged: {
        if (!contentItem)
            return
        contentItem.parent = contentHost
        contentItem.anchors.fill = contentHost
    }

    Loader {
        objectName: "haloBlur"
        anchors.fill: parent
        active: root.blurSigma > 0 && root.backdrop !== null
        clip: true
        sourceComponent: LensBackdrop {
            backdrop: root.backdrop
            magnification: 1
            blur: root.blurSigma
        }
    }

    LiquidGlassGlowPainter {
        objectName: "haloGlow"
        anchors.fill: parent
        visible: root.active && root.glow > 0
        color: root.color
        intensity: root.glow * root.strength
        glowRadius: root.glowRadius
    }

    Item {
        id: contentHost
        anchors.fill: parent
        layer.enabled: root.active && LiquidGlassShader.engineSupported
        layer.effect: ShaderEffect {
            property vector2d texel: Qt.vector2d(1 / Math.max(1, contentHost.width),
                                                 1 / Math.max(1, contentHost.height))
            property vector4d haloColor: Qt.vector4d(root.color.r, root.color.g, root.color.b, 1)
            property vector3d opacities: Qt.vector3d(root.shadows[0].color.a, root.shadows[1].color.a,
                                                     root.shadows[2].color.a)
            property vector3d radii: Qt.vector3d(root.shadows[0].blurRadius, root.shadows[1].blurRadius,
                                                 root.shadows[2].blurRadius)
            fragmentShader: LiquidGlassShader.haloProgramUrl
        }
    }
}
