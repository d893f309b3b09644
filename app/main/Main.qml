import QtQuick

// The application's root. The start-up sequence and the shell mount here.
Rectangle {
    id: root
    objectName: "appRoot"
    color: "#FFFFFF"

    Text {
        objectName: "wordmark"
        anchors.centerIn: parent
        text: "Zolvani"
        color: "#1A1A1A"
        font.pixelSize: 32
        font.weight: Font.DemiBold
    }
}
