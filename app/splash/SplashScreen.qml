import QtQuick
import Zolvani

// The first route: black until the gate has decided, then the chosen
// animation; when it has played, the gate's answer picks the road.
Item {
    id: screen
    objectName: "splashScreen"

    PopScope { canPop: false }

    SplashGate {
        id: gate
        onFinishedWith: signedIn => SplashNavigator.navigate(signedIn)
    }
    Component.onCompleted: gate.start()

    Rectangle {
        anchors.fill: parent
        color: "#000000"
        visible: gate.mode === SplashGate.Pending
    }
    Loader {
        anchors.fill: parent
        active: gate.mode !== SplashGate.Pending
        sourceComponent: SplashAnimation {
            intro: gate.mode === SplashGate.Intro
            onDone: gate.animationDone()
        }
    }
}
