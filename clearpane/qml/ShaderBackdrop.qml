import QtQuick
import ClearPane

// The shader road: the glass program paints a box that reaches `pad` beyond
// the surface on every side, fed with the backdrop under that box.
Item {
    id: root

    property var settings
    property var radius: undefined
    property int pad: 0
    property Item backdrop: null
    readonly property alias box: box

    LiquidGlassShaderBox {
        id: box
        objectName: "shaderBox"
        x: -root.pad
        y: -root.pad
        width: root.width + 2 * root.pad
        height: root.height + 2 * root.pad
        clip: true
        settings: root.settings
        radius: root.radius
        padding: root.pad
        backdrop: root.backdrop

        ShaderEffectSource {
            id: backdropTexture
            anchors.fill: parent
            sourceItem: root.backdrop
            sourceRect: box.sourceRect
            live: true
            visible: false
        }
        Loader {
            id: blurPass
            anchors.fill: parent
            active: box.settings.blur > 0
            sourceComponent: GlassBlur {
                source: backdropTexture
                sigma: box.settings.blur
                visible: false
            }
        }
        ShaderEffect {
            objectName: "glassProgram"
            anchors.fill: parent
            visible: box.paintable
            property Item source: blurPass.item ? blurPass.item.output : backdropTexture
            property real devicePixelRatio: box.devicePixelRatio
            property real bodyWidth: box.bodyWidth
            property real bodyHeight: box.bodyHeight
            property real padding: box.padding
            property real cornerRadius: box.cornerRadius
            property real thickness: box.settings.thickness
            property real refraction: box.settings.refraction
            property real chromaticAberration: Math.max(0, Math.min(1, box.settings.chromaticAberration))
            property real lightAngle: box.settings.lightAngle
            property real lightIntensity: Math.max(0, Math.min(1, box.settings.lightIntensity))
            property real saturation: box.settings.saturation
            property vector4d tint: box.tintRgba
            property real glaze: Math.max(0, Math.min(1, box.settings.glaze))
            property real magnification: box.settings.magnification
            property vector2d origin: Qt.vector2d(box.physicalOrigin.x, box.physicalOrigin.y)
            fragmentShader: LiquidGlassShader.programUrl
        }
    }
}
