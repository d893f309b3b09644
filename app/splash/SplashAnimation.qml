import QtQuick
import Zolvani

// One splash animation (intro or returning) drawn from the clock's frame
// values: black stage, dawn and day discs behind the seal, the seal stack,
// floor glow and the company line.
Rectangle {
    id: stage
    objectName: "splashAnimation"
    color: "#000000"
    property bool intro: false
    property alias clock: splashClock
    property bool autoStart: true
    signal done()

    SplashClock {
        id: splashClock
        intro: stage.intro
        reduceMotion: ThemeSettings.reduceMotion
        onDone: stage.done()
    }
    Component.onCompleted: if (autoStart) splashClock.start()

    readonly property real side: Math.min(0.64 * width, 248)
    readonly property real sealX: width / 2
    readonly property real sealY: height / 2 - 0.063 * height / 2

    // Dawn disc (intro only) and day disc, centred on the seal.
    Rectangle {
        objectName: "dawnDisc"
        width: Math.hypot(stage.width, stage.height) * 1.2
        height: width; radius: width / 2
        x: stage.sealX - width / 2; y: stage.sealY - height / 2
        scale: splashClock.dawnScale
        opacity: splashClock.dawnOpacity
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#FFB347" }
            GradientStop { position: 1.0; color: "#3A1A00" }
        }
        visible: opacity > 0
    }
    Rectangle {
        objectName: "dayDisc"
        width: Math.hypot(stage.width, stage.height) * 1.2
        height: width; radius: width / 2
        x: stage.sealX - width / 2; y: stage.sealY - height / 2
        scale: splashClock.dayScale
        opacity: splashClock.dayOpacity
        color: "#FFFFFF"
        visible: opacity > 0
    }

    SealStack {
        id: seal
        objectName: "sealStack"
        side: stage.side
        clock: splashClock
        x: stage.sealX - width / 2
        y: stage.sealY - height / 2
    }

    // Floor glow along the bottom edge.
    Rectangle {
        objectName: "floorGlow"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: parent.height * 0.25
        opacity: 0.5 * splashClock.floorStrength
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#00FFC14E" }
            GradientStop { position: 1.0; color: "#FFFFC14E" }
        }
    }

    Text {
        objectName: "companyLine"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        horizontalAlignment: Text.AlignHCenter
        text: "Zolvani Learning"
        font.pixelSize: 12
        font.letterSpacing: 1.2
        color: Qt.tint("#B3FFFFFF", Qt.rgba(0.09, 0.08, 0.06, splashClock.light))
    }
}
