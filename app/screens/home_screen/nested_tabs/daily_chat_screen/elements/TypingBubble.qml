import QtQuick
import Zolvani

// The channel is typing: three dots lifted one after another (150 ms
// apart), held 300 ms, lowered together and rested 400 ms. The loop runs only
// while the bubble is shown, and never under reduce-motion: the dots rest.
Item {
    id: typing
    objectName: "typingBubble"
    property bool running: visible && Window.window !== null && Window.window.visible
    implicitHeight: card.height + 8
    // How far each dot is lifted, 0 to 6 px.
    property real lift0: 0
    property real lift1: 0
    property real lift2: 0
    Behavior on lift0 { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
    Behavior on lift1 { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
    Behavior on lift2 { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
    Rectangle {
        id: card
        x: 12; y: 4
        width: dots.width + 32; height: 7 + 28 + 6
        radius: 18
        color: AppColors.incoming
        border.width: 0.8; border.color: AppColors.incomingBorder
        Row {
            id: dots
            anchors.centerIn: parent
            Repeater {
                model: 3
                delegate: Item {
                    required property int index
                    width: 11; height: 13
                    readonly property real lift: index === 0 ? typing.lift0 : index === 1 ? typing.lift1 : typing.lift2
                    Rectangle { x: 2; y: 6 - parent.lift; width: 7; height: 7; radius: 3.5; color: AppColors.chatTextSecondary }
                }
            }
        }
    }
    SequentialAnimation {
        loops: Animation.Infinite
        running: typing.running && !ThemeSettings.reduceMotion
        // Stopped by reduce-motion midway, the dots come down at once.
        onRunningChanged: if (ThemeSettings.reduceMotion) typing.lift0 = typing.lift1 = typing.lift2 = 0
        ScriptAction { script: typing.lift0 = 6 }
        PauseAnimation { duration: 150 }
        ScriptAction { script: typing.lift1 = 6 }
        PauseAnimation { duration: 150 }
        ScriptAction { script: typing.lift2 = 6 }
        PauseAnimation { duration: 150 }
        PauseAnimation { duration: 300 }
        ScriptAction { script: { typing.lift0 = 0; typing.lift1 = 0; typing.lift2 = 0 } }
        PauseAnimation { duration: 400 }
    }
}
