import QtQuick
import Zolvani

// One splash animation (intro or returning): its clock, the stage with the
// glow behind the content, and the content of the frame.
SplashStage {
    id: stage
    objectName: "splashAnimation"
    property bool intro: false
    property alias clock: splashClock
    property bool autoStart: true
    signal done()

    // The black the stage paints its glows on, beneath the stage's own
    // painting; alone until the first glow shows.
    Rectangle {
        z: -1
        anchors.fill: parent
        color: "#000000"
    }

    SplashClock {
        id: splashClock
        intro: stage.intro
        reduceMotion: ThemeSettings.reduceMotion
        onDone: stage.done()
    }
    Component.onCompleted: if (autoStart) splashClock.start()

    sealItem: content.item ? content.item.seal : null
    dawnOpacity: splashClock.dawnOpacity
    dawnScale: splashClock.dawnScale
    dayOpacity: splashClock.dayOpacity
    dayScale: splashClock.dayScale
    vignette: splashClock.vignette
    burst: splashClock.burst
    bakeBurst: stage.intro
    reduceMotion: ThemeSettings.reduceMotion

    Loader {
        id: content
        anchors.fill: parent
        sourceComponent: stage.intro ? introContent : returningContent
    }
    Component { id: introContent; IntroSplash { clock: splashClock } }
    Component { id: returningContent; ReturningSplash { clock: splashClock } }
}
