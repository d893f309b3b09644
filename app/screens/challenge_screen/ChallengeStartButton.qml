import QtQuick
import Zolvani

// The hub's round start button with its waves; still at half a cycle when
// motion is reduced.
Item {
    id: button
    signal tapped()
    width: 132; height: 132
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: "Start Challenge"
    TapKeys.space: true
    TapKeys.onTapped: button.tapped()

    ChallengeWavePainter {
        id: waves
        anchors.fill: parent
        color: "#F0C24A"
        value: ThemeSettings.reduceMotion ? 0.5 : 0
        NumberAnimation on value {
            running: !ThemeSettings.reduceMotion && button.OnScreen.shown
            from: 0; to: 1; duration: 2400
            loops: Animation.Infinite
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: 116; height: 116; radius: 58
        gradient: null
        color: Qt.rgba(0xF0 / 255, 0xC2 / 255, 0x4A / 255, 0.07)
    }
    Rectangle {
        anchors.centerIn: parent
        width: 88; height: 88; radius: 44
        color: "#8A6420"
        border.width: button.activeFocus ? 3 : 0
        border.color: "#F0C24A"
        Rectangle {
            anchors.fill: parent
            anchors.margins: 3
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: "#F6D77D" }
                GradientStop { position: 1; color: "#E2AC3A" }
            }
            Text {
                anchors.centerIn: parent
                text: "bolt"
                font.family: "Material Icons Round"; font.pixelSize: 34
                color: "#16140F"
            }
        }
    }
    TapHandler { onTapped: button.tapped() }
}
