import QtQuick
import ClearPane

// A separable Gaussian blur of a texture provider, sigma in logical pixels.
// Shown in place when `presented`; otherwise `output` is the blurred texture.
Item {
    id: root

    property Item source: null
    property real sigma: 0
    property bool presented: false
    readonly property Item output: presented ? vertical : verticalTexture
    readonly property real ratio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1

    ShaderEffect {
        id: horizontal
        anchors.fill: parent
        property Item source: root.source
        property real sigma: root.sigma * root.ratio
        property vector2d texelStep: Qt.vector2d(1 / Math.max(1, width * root.ratio), 0)
        fragmentShader: LiquidGlassShader.blurProgramUrl
    }
    ShaderEffectSource {
        id: horizontalTexture
        anchors.fill: parent
        sourceItem: horizontal
        hideSource: true
        visible: false
    }
    ShaderEffect {
        id: vertical
        anchors.fill: parent
        visible: root.presented
        property Item source: horizontalTexture
        property real sigma: root.sigma * root.ratio
        property vector2d texelStep: Qt.vector2d(0, 1 / Math.max(1, height * root.ratio))
        fragmentShader: LiquidGlassShader.blurProgramUrl
    }
    ShaderEffectSource {
        id: verticalTexture
        anchors.fill: parent
        sourceItem: root.presented ? null : vertical
        hideSource: true
        visible: false
    }
}
