import QtQuick
import Zolvani

Rectangle {
    property int refusals: 0
    color: "#E8F5EE"
    PopScope {
        canPop: false
        onPopRefused: refusals += 1
    }
    Text {
        anchors.centerIn: parent
        text: "Back refused " + refusals + " time(s)"
        color: "#1E9E5A"
        font.pixelSize: 20
    }
}
