import QtQuick
import Zolvani

Rectangle {
    color: "#FFFFFF"
    function finish() { AppRouter.pop("done") }
    Text {
        anchors.centerIn: parent
        text: "Help centre"
        color: "#16140F"
        font.pixelSize: 24
    }
}
