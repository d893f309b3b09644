import QtQuick
import QtQuick.Shapes
import Zolvani

// The small loader: an indeterminate ring, 16 × 16 with a 2-pixel stroke,
// centred in the space it is given.
Item {
    id: root
    objectName: "smallLoader"
    implicitWidth: 16
    implicitHeight: 16

    ZvWindowShape {
        width: 16
        height: 16
        anchors.centerIn: parent
        sourceComponent: Shape {
            ShapePath {
                strokeColor: root.AppTheme.data.progressColor
                strokeWidth: 2
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: 8
                    centerY: 8
                    radiusX: 7
                    radiusY: 7
                    startAngle: 0
                    sweepAngle: 270
                }
            }

            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
                running: root.OnScreen.shown && !root.AppTheme.reduceMotion
            }
        }
    }
}
