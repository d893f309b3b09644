import QtQuick

// The bare measure of a test's question page at rest: a clock that counts
// down once a second, as the page's own does, and nothing else.
Rectangle {
    color: "white"
    property int remaining: 3600
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 16
        font.pixelSize: 15
        text: Math.floor(parent.remaining / 60) + ":" + ("0" + parent.remaining % 60).slice(-2)
    }
    Timer {
        interval: 1000
        repeat: true
        running: true
        onTriggered: parent.remaining = Math.max(0, parent.remaining - 1)
    }
}
