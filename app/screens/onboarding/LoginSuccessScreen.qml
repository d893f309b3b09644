import QtQuick
import QtQuick.Controls
import Zolvani

// Greets the user, then enters the application after 1.8 s or at a tap.
// Under reduce-motion the greeting stands whole from the start.
LoginBackdrop {
    id: screen
    objectName: "LoginSuccessScreen"
    property bool newAccount: false

    WelcomeStep { id: step }
    // The back action never returns to the sign-in screens.
    PopScope { canPop: false }
    Component.onCompleted: step.start()

    MouseArea {
        objectName: "welcome_tap_area"
        anchors.fill: parent
        onClicked: step.enterApp()
    }

    Column {
        id: content
        anchors.horizontalCenter: parent.horizontalCenter
        y: (screen.height - height) / 2 + shift
        property real shift: ThemeSettings.reduceMotion ? 0 : 24
        opacity: ThemeSettings.reduceMotion ? 1 : 0
        spacing: 20
        ParallelAnimation {
            running: !ThemeSettings.reduceMotion
            NumberAnimation { target: content; property: "opacity"; to: 1; duration: 600; easing.type: Easing.OutCubic }
            NumberAnimation { target: content; property: "shift"; to: 0; duration: 600; easing.type: Easing.OutCubic }
        }

        Item {
            id: sealWithTick
            anchors.horizontalCenter: parent.horizontalCenter
            width: 112; height: 112
            LoginSeal { diameter: 112 }
            Rectangle {
                id: tick
                width: 34; height: 34; radius: 17
                x: 112 - width + 2; y: 112 - height + 2
                color: LoginPalette.accent
                border.color: LoginPalette.background
                border.width: 3
                scale: ThemeSettings.reduceMotion ? 1 : 0
                Text { anchors.centerIn: parent; text: "✓"; color: LoginPalette.background; font.bold: true; font.pixelSize: 18 }
                SequentialAnimation {
                    running: !ThemeSettings.reduceMotion
                    PauseAnimation { duration: 180 }
                    NumberAnimation { target: tick; property: "scale"; to: 1; duration: 270; easing.type: Easing.OutBack }
                }
            }
        }
        LoginHeading {
            anchors.horizontalCenter: parent.horizontalCenter
            title: screen.newAccount ? "Account created" : "Welcome back"
            subtitle: screen.newAccount ? "Welcome to Zolvani" : "You're logged in"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: screen.newAccount ? "Setting up your home screen…" : "Taking you to your home screen…"
            color: LoginPalette.mutedInk
            font.pixelSize: 14
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160; height: 4; radius: 2
            color: LoginPalette.faded(LoginPalette.accent, 0.2)
            Rectangle {
                id: bar
                height: parent.height; radius: 2
                color: LoginPalette.accent
                width: ThemeSettings.reduceMotion ? 160 : 0
                NumberAnimation on width { running: !ThemeSettings.reduceMotion; from: 0; to: 160; duration: 1800 }
            }
        }
    }
}
