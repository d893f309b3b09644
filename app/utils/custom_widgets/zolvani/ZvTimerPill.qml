import QtQuick
import Zolvani

// The duration text of class videos over a dark pill.
Rectangle {
    id: pill
    property real seconds: 0
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: 6
    color: "#B3000000"
    Text {
        id: label
        objectName: "zvTimerText"
        anchors.centerIn: parent
        text: ZvKit.timerText(pill.seconds)
        font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold
        color: "white"
    }
}
