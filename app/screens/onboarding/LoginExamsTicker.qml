import QtQuick
import Zolvani

// "50+ Exams Covered" and a strip of exam names that moves left at 28 px/s,
// wrapping by exactly one copy of the list so it never jumps visibly. It
// stands still out of sight and under reduce-motion.
Column {
    id: ticker
    property bool hidden: false
    readonly property var exams: ["Bihar Police", "SSC MTS", "RRB ALP", "Delhi Police", "SSC GD", "RRB NTPC",
                                  "UP Police", "SSC CGL"]
    // Gradient stops are no items: they take the colours from here.
    readonly property color fadeColor: LoginPalette.background
    readonly property color clearColor: LoginPalette.faded(LoginPalette.background, 0)
    visible: !hidden
    height: hidden ? 0 : implicitHeight
    width: 320
    spacing: 10

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 10
        LoginGoldRule { anchors.verticalCenter: parent.verticalCenter; width: 28; height: 1; ruleColor: LoginPalette.faded(LoginPalette.accent, 0.5) }
        Text { text: "50+ "; color: LoginPalette.accent; font.bold: true; font.pixelSize: 13 }
        Text { text: "Exams Covered"; color: LoginPalette.mutedInk; font.pixelSize: 13 }
        LoginGoldRule { anchors.verticalCenter: parent.verticalCenter; width: 28; height: 1; ruleColor: LoginPalette.faded(LoginPalette.accent, 0.5) }
    }
    Item {
        id: strip
        width: parent.width
        height: 20
        clip: true
        Row {
            id: names
            objectName: "loginExamsTickerLine"
            property real offset: 0
            // On whole pixels: at 28 px/s the line then changes some 28 times
            // a second, and the frames between, which would show it where it
            // already stands, are not drawn at all.
            x: -Math.round(offset)
            // The names are drawn once into one picture, which then only
            // moves: each frame of the motion shifts that one picture instead
            // of sending every word of the line to the renderer again.
            layer.enabled: true
            // Copied pixel for pixel, crisp even where the column stands on a
            // half pixel.
            layer.smooth: false
            Repeater {
                model: ticker.exams.concat(ticker.exams)
                Row {
                    spacing: 0
                    Text { text: modelData; color: LoginPalette.mutedInk; font.pixelSize: 13 }
                    Text { text: "  ✦  "; color: LoginPalette.accent; font.pixelSize: 13 }
                }
            }
            NumberAnimation on offset {
                objectName: "loginExamsTickerMotion"
                running: ticker.OnScreen.shown && !ThemeSettings.reduceMotion && names.width > 0
                from: 0; to: names.width / 2
                duration: Math.max(1, names.width / 2 / 28 * 1000)
                loops: Animation.Infinite
            }
        }
        // Fade out at both ends.
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: ticker.fadeColor }
                GradientStop { position: 0.12; color: ticker.clearColor }
                GradientStop { position: 0.88; color: ticker.clearColor }
                GradientStop { position: 1.0; color: ticker.fadeColor }
            }
        }
    }
}
