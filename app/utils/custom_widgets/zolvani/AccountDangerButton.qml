import QtQuick
import QtQuick.Shapes
import QtQuick.Templates as T
import Zolvani

// The full-width red key of a destructive action, with a busy state.
T.AbstractButton {
    id: button
    property string label
    // Without an action the key is dimmed and takes no taps.
    property bool hasTap: false
    property bool busy: false
    signal tap()

    readonly property var look: ZvAccountKit.dangerButton(hasTap, busy)

    implicitWidth: 320
    implicitHeight: 50
    height: 50
    enabled: look.enabled
    opacity: look.opacity
    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: label
    onClicked: if (look.enabled) tap()

    background: Rectangle {
        radius: 14
        color: "#C2272D"
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Qt.rgba(0, 0, 0, 0.12)
            visible: button.pressed
        }
    }
    contentItem: Item {
        Item {
            objectName: "zvDangerSpinner"
            visible: button.look.spinner
            anchors.centerIn: parent
            width: 20; height: 20
            Spinner { anchors.fill: parent }
        }
        Text {
            objectName: "zvDangerLabel"
            visible: !button.look.spinner
            anchors.centerIn: parent
            width: Math.min(implicitWidth, button.width - 32)
            text: button.label
            maximumLineCount: 1; elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold
            color: "white"
            Accessible.ignored: true
        }
    }

    ZvFocusRing { cornerRadius: 14 }

    // A white ring, 2.4 px stroke, turning while the action runs.
    component Spinner: ZvWindowShape {
        id: ring
        // Spelled out: an inline component takes no implicit one.
        sourceComponent: Component {
            Shape {
                ShapePath {
                    strokeColor: "white"
                    strokeWidth: 2.4
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    PathAngleArc { centerX: 10; centerY: 10; radiusX: 8.8; radiusY: 8.8; startAngle: 0; sweepAngle: 270 }
                }
                RotationAnimator on rotation {
                    from: 0; to: 360; duration: 900; loops: Animation.Infinite
                    running: ring.OnScreen.shown && !ThemeSettings.reduceMotion
                }
            }
        }
    }
}
