import QtQuick
import Zolvani

Rectangle {
    width: 480
    height: 320
    color: "#F5F3EE"
    NavigationHost {
        objectName: "host"
        anchors.fill: parent
    }
}
