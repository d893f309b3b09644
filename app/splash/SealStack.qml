import QtQuick
import Zolvani

// Our seal: a bird of two pages gliding in, the round base, the rising sun,
// the lettering, halo and sun glow, and a shine sweep across the base.
Item {
    id: seal
    property real side: 248
    property SplashClock clock
    width: side
    height: side

    // Halo
    Rectangle {
        anchors.centerIn: parent
        width: seal.side * 1.5; height: width; radius: width / 2
        opacity: seal.clock.haloOpacity
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#4DFFCE6E" }
            GradientStop { position: 1.0; color: "#00FFA828" }
        }
    }
    // Base
    Rectangle {
        objectName: "sealBase"
        anchors.centerIn: parent
        width: seal.side * 0.86; height: width; radius: width / 2
        color: "#16140F"
        border.color: "#FFD400"; border.width: seal.side * 0.03
        opacity: seal.clock.baseOpacity
        scale: seal.clock.baseScale
        clip: true
        // Shine sweep
        Rectangle {
            width: parent.width * 0.25; height: parent.height * 1.6
            rotation: 20
            y: -parent.height * 0.3
            x: parent.width * (seal.clock.shinePos * 0.5 + 0.4)
            opacity: seal.clock.shineOpacity * 0.35
            color: "#FFFFFF"
        }
    }
    // Sun glow and sun
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: seal.side * 0.451 - height / 2
        width: seal.side * 0.64; height: width; radius: width / 2
        opacity: seal.clock.sunglowOpacity
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#8CFFEEC4" }
            GradientStop { position: 1.0; color: "#00FFAA28" }
        }
    }
    Rectangle {
        objectName: "sealSun"
        anchors.horizontalCenter: parent.horizontalCenter
        y: seal.side * (0.42 + 0.15 * (1 - seal.clock.sunOpacity)) - height / 2
        width: seal.side * 0.3; height: width; radius: width / 2
        color: "#FFD400"
        opacity: seal.clock.sunOpacity
        scale: seal.clock.sunScale
    }
    // Lettering
    Text {
        objectName: "sealText"
        anchors.horizontalCenter: parent.horizontalCenter
        y: seal.side * 0.64
        text: "ZOLVANI"
        color: "#FFD400"
        font.pixelSize: seal.side * 0.1
        font.weight: Font.DemiBold
        font.letterSpacing: seal.side * 0.012
        opacity: seal.clock.textOpacity
    }
    // Bird of two pages, gliding in from the lower left and folding its pages.
    Item {
        objectName: "sealBird"
        width: seal.side * 0.36; height: seal.side * 0.2
        x: seal.side * (0.32 - 0.31 * (1 - seal.clock.bird))
        y: seal.side * (0.18 + 0.92 * (1 - seal.clock.bird) * 0.5)
        scale: 0.3 + 0.7 * seal.clock.bird
        opacity: Math.min(1, seal.clock.bird * 4)
        Rectangle {
            width: parent.width / 2; height: parent.height
            color: "#F5F3EE"; radius: 2
            transformOrigin: Item.Right
            rotation: 30 * Math.sin(seal.clock.bird * Math.PI * 5) * (1 - seal.clock.bird)
        }
        Rectangle {
            x: parent.width / 2
            width: parent.width / 2; height: parent.height
            color: "#E8E4DA"; radius: 2
            transformOrigin: Item.Left
            rotation: -30 * Math.sin(seal.clock.bird * Math.PI * 5) * (1 - seal.clock.bird)
        }
    }
}
