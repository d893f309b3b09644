import QtQuick

// The green mark of a completed class.
Rectangle {
    objectName: "completedBadge"
    width: 20; height: 20; radius: 10
    color: "#16A34A"
    Text {
        anchors.centerIn: parent
        text: "check"
        font.family: "Material Icons Round"; font.pixelSize: 12
        color: "white"
    }
}
