import QtQuick
import ClearPane

// Clips what it holds to the rounded body with a soft edge where the engine
// runs shaders; the software renderer can only clip to the rectangle.
Item {
    id: root

    property var radius: undefined
    readonly property real cornerRadius: radius === undefined || radius === null
                                         ? Math.min(width, height) / 2 : radius

    clip: !LiquidGlassShader.engineSupported
    layer.enabled: LiquidGlassShader.engineSupported
    layer.effect: ShaderEffect {
        property vector2d size: Qt.vector2d(root.width, root.height)
        property real cornerRadius: root.cornerRadius
        property real devicePixelRatio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
        fragmentShader: LiquidGlassShader.maskProgramUrl
    }
}
