import QtQuick

// The bare measure of the sign-in screen at rest: one line of names that
// moves left at 28 px/s, a whole pixel at a time, in a clipped strip with
// faded ends, the same animation the sign-in screen runs, and nothing else.
Rectangle {
    color: "#fbfaf6"
    readonly property var exams: ["Bihar Police", "SSC MTS", "RRB ALP", "Delhi Police", "SSC GD", "RRB NTPC",
                                  "UP Police", "SSC CGL"]
    Item {
        id: strip
        anchors.centerIn: parent
        width: 320
        height: 20
        clip: true
        Row {
            id: names
            property real offset: 0
            x: -Math.round(offset)
            Repeater {
                model: parent.parent.parent.exams.concat(parent.parent.parent.exams)
                Text { text: modelData + "  ✦  "; color: "#6b6b6b"; font.pixelSize: 13 }
            }
            NumberAnimation on offset {
                running: names.width > 0
                from: 0; to: names.width / 2
                duration: Math.max(1, names.width / 2 / 28 * 1000)
                loops: Animation.Infinite
            }
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: "#fbfaf6" }
                GradientStop { position: 0.12; color: "#00fbfaf6" }
                GradientStop { position: 0.88; color: "#00fbfaf6" }
                GradientStop { position: 1.0; color: "#fbfaf6" }
            }
        }
    }
}
