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
    // A row deep in the page that holds the keys, as a list's row would.
    Item {
        objectName: "helpRow"
        width: 40
        height: 40
        activeFocusOnTab: true
    }
}
