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

    // The stored account is slow to answer: say so and let the student ask
    // again, rather than wait without end (and never sign them out for it).
    Column {
        objectName: "splashSlowSession"
        visible: gate.waitingTooLong
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        width: Math.min(parent.width - 48, 420)
        spacing: 14

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "Your account is taking longer than usual to load."
            color: "#FFFFFF"
            font.pixelSize: 15
        }
        Rectangle {
            id: retryButton
            objectName: "splashRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            width: retryLabel.implicitWidth + 40
            height: 44
            radius: 22
            color: retryTap.pressed ? "#E6C000" : "#FFD400"
            Accessible.role: Accessible.Button
            Accessible.name: retryLabel.text
            Text {
                id: retryLabel
                anchors.centerIn: parent
                text: "Try again"
                color: "#16140F"
                font.pixelSize: 15
                font.bold: true
            }
            TapHandler { id: retryTap; onTapped: gate.retry() }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
