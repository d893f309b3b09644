import QtQuick
import QtQuick.Shapes
import QtQuick.Controls.Basic as C
import Zolvani

// The seal of a long journey's rank: two ribbon tails, the medal and its
// label, landing once from larger, tilted and transparent.
Item {
    id: seal
    objectName: "journeyRankSeal"
    property var mark: ({})
    property real s: 1
    property real t: 0
    width: 84 * s
    height: 104 * s
    activeFocusOnTab: true

    function showTip() { C.ToolTip.show(seal.mark.tooltip || "", 3000) }

    Item {
        id: drawing
        anchors.fill: parent
        opacity: Math.max(0, Math.min(1, seal.t))
        scale: 1.6 - 0.6 * seal.t
        rotation: -0.25 * (1 - seal.t) * 180 / Math.PI

        Repeater {
            model: [16, -16]
            Shape {
                required property int modelData
                required property int index
                x: index === 0 ? 16 * seal.s : seal.width - 16 * seal.s - width
                y: 62 * seal.s
                width: 24 * seal.s
                height: 42 * seal.s
                transformOrigin: Item.Top
                rotation: modelData
                antialiasing: true
                ShapePath {
                    strokeWidth: -1
                    fillGradient: LinearGradient {
                        x1: 0; y1: 0; x2: 0; y2: 42 * seal.s
                        GradientStop { position: 0; color: "#C99238" }
                        GradientStop { position: 1; color: "#8A5A22" }
                    }
                    startX: 0; startY: 0
                    PathLine { x: 24 * seal.s; y: 0 }
                    PathLine { x: 24 * seal.s; y: 42 * seal.s }
                    PathLine { x: 12 * seal.s; y: 0.8 * 42 * seal.s }
                    PathLine { x: 0; y: 42 * seal.s }
                    PathLine { x: 0; y: 0 }
                }
            }
        }
        // The medal's soft shadow: rings fading out below the round logo.
        Repeater {
            model: 4
            Rectangle {
                required property int index
                x: 4 * seal.s - index; y: 4 - index
                width: 76 * seal.s + 2 * index; height: width; radius: width / 2
                color: Qt.rgba(0, 0, 0, 0.07 - index * 0.015)
            }
        }
        Image {
            x: 4 * seal.s
            width: 76 * seal.s; height: width
            sourceSize: Qt.size(width * 2, height * 2)
            fillMode: Image.PreserveAspectFit
            smooth: true
            source: "qrc:/assets/images/logo_transparent.png"
        }
        Rectangle {
            id: label
            anchors.horizontalCenter: parent.horizontalCenter
            y: 60 * seal.s
            width: Math.min(labelText.implicitWidth + 18, seal.width)
            height: labelText.height + 6
            radius: 8
            gradient: Gradient {
                GradientStop { position: 0; color: "#F9DE92" }
                GradientStop { position: 1; color: "#E2B04A" }
            }
            border.width: seal.activeFocus ? 2 : 0
            border.color: "#2A1D0C"
            Text {
                id: labelText
                textFormat: Text.PlainText
                x: 9; y: 3
                // The label stays on the seal at any text size.
                width: Math.min(implicitWidth, seal.width - 18)
                fontSizeMode: Text.HorizontalFit; minimumPixelSize: 6
                text: seal.mark.label || ""
                font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.ExtraBold; font.letterSpacing: 0.24
                color: "#2A1D0C"
            }
        }
    }

    NumberAnimation on t {
        from: 0; to: 1; duration: AppTheme.reduceMotion ? 0 : 550
        easing.type: Easing.Bezier; easing.bezierCurve: [0.175, 0.885, 0.32, 1.275, 1, 1]
    }

    TapHandler { onTapped: seal.showTip() }
    TapKeys.space: true
    TapKeys.onTapped: showTip()
    Accessible.role: Accessible.Button
    Accessible.name: mark.accessibleName || ""
}
