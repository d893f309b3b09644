import QtQuick
import ClearPane

// The fallback road's lens: the backdrop under the surface scaled about the
// centre, then blurred where the engine runs shaders.
Item {
    id: root

    property Item backdrop: null
    property real magnification: 1
    property real blur: 0

    LiquidGlassLensBox {
        id: box
        anchors.fill: parent
        backdrop: root.backdrop
        magnification: root.magnification
        blur: root.blur
    }
    ShaderEffectSource {
        id: lensTexture
        anchors.fill: parent
        sourceItem: root.backdrop
        sourceRect: box.sourceRect
        live: true
        visible: !blurPass.active
    }
    Loader {
        id: blurPass
        anchors.fill: parent
        active: root.blur > 0 && LiquidGlassShader.engineSupported
        sourceComponent: GlassBlur {
            source: lensTexture
            sigma: root.blur
            presented: true
        }
    }
}
