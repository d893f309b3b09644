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
    ZvWindowShape {
        objectName: "zvSpinnerRing"
        anchors.fill: parent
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
                running: spinner.OnScreen.shown && !ThemeSettings.reduceMotion
            }
        }
    }
}
