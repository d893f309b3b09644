import QtQuick

// The smallest Qt Quick scene the program's window is measured against.
Rectangle {
    color: "white"
    Text {
        anchors.centerIn: parent
        text: "Zolvani"
    }
}
