import QtQuick

// One numbered tile of the exam palette, in its answer state's colours,
// with a small arrow under it when the question is marked for review.
Item {
    id: tile
    property color color: "#D6D6D6"
    property color textColor: "black"
    property int number: 1
    property bool marked: false
    implicitWidth: 50
    implicitHeight: 40
    Rectangle {
        id: face
        width: parent.width
        height: tile.marked ? parent.height - 10 : parent.height
        radius: 4
        color: tile.color
        Text {
            anchors.centerIn: parent
            // 0: a tile of the legend, without a number.
            text: tile.number > 0 ? tile.number : ""
            font.pixelSize: 14; font.bold: true
            color: tile.textColor
        }
    }
    Text {
        objectName: "markedArrow"
        visible: tile.marked
        anchors.top: face.bottom
        anchors.topMargin: -6
        anchors.horizontalCenter: parent.horizontalCenter
        text: "arrow_drop_down"
        font.family: "Material Icons Round"; font.pixelSize: 20
        color: tile.color
    }
}
