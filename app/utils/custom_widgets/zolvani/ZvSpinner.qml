import QtQuick
import QtQuick.Shapes
import Zolvani

// A circular progress spinner of stroke 2.2.
Item {
    id: spinner
    property real size: 17
    property color color: AppColors.textPrimary
    width: size
    height: size
    // The ring is made afresh each time the spinner comes into a window (a
    // popup that opens again). A ring kept across a stay outside one crashes
    // Qt 6.4's software scene graph: its shape renderer still points at the
    // picture it drew before, which the window has freed, and when the new
    // picture lands at the same address it writes into it as if it were the
    // old one.
    Loader {
        objectName: "zvSpinnerRing"
        anchors.fill: parent
        active: spinner.Window.window !== null
        sourceComponent: Shape {
            ShapePath {
                strokeColor: spinner.color
                strokeWidth: 2.2
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: spinner.size / 2; centerY: spinner.size / 2
                    radiusX: spinner.size / 2 - 1.1; radiusY: spinner.size / 2 - 1.1
                    startAngle: 0; sweepAngle: 270
                }
            }
            RotationAnimator on rotation {
                from: 0; to: 360; duration: 900; loops: Animation.Infinite
                running: spinner.visible && !ThemeSettings.reduceMotion
            }
        }
    }
}
