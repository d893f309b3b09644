import QtQuick

// The bare measure of the home tab at rest: a strip of banner cards that
// waits 4.5 s, then slides one card on over 0.8 s with the same ease, as the
// home's banner carousel plays by itself, and nothing else.
Rectangle {
    id: page
    color: "white"
    readonly property real cardWidth: width - 64
    property real position: 0
    Row {
        x: 32 - page.position * (page.cardWidth + 12)
        y: 24
        spacing: 12
        Repeater {
            model: 4
            Rectangle {
                width: page.cardWidth
                height: 180
                radius: 16
                color: ["#1e3a66", "#e9b648", "#3a5a8c", "#1e3a66"][index]
            }
        }
    }
    SequentialAnimation {
        running: true
        loops: Animation.Infinite
        PauseAnimation { duration: 4500 }
        NumberAnimation {
            target: page
            property: "position"
            from: 0
            to: 1
            duration: 800
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
        }
    }
}
