import QtQuick
import Zolvani

// The all-India rank on a gold pill.
Rectangle {
    property alias text: label.text
    property real size: 12
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 4
    radius: 6
    color: "#FFD400"
    Text {
        id: label
        anchors.centerIn: parent
        color: "#16140F"
        font.family: "Poppins"; font.weight: Font.ExtraBold; font.pixelSize: parent.size
        textFormat: Text.PlainText
    }
}
