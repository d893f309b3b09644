import QtQuick
import Zolvani

// A stadium chip with one line of small bold text.
Rectangle {
    id: pill
    property alias text: label.text
    property color fill
    property color ink
    width: Math.min(label.implicitWidth + 20, parent ? parent.width : 300)
    height: label.implicitHeight + 8
    radius: height / 2
    color: fill
    Text {
        id: label
        anchors.centerIn: parent
        width: parent.width - 20
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: "Poppins"; font.pixelSize: 11; font.bold: true
        color: pill.ink
    }
}
