import QtQuick

Rectangle {
    color: "#16140F"
    Text {
        anchors.centerIn: parent
        text: "Splash"
        color: "#FFD400"
        font.pixelSize: 28
    }
}
