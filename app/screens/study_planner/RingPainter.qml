import QtQuick
import QtQuick.Shapes
import Zolvani

// The plan's ring: the track, then the arc from the top clockwise, never
// shorter than a dot so that 0% still shows where it starts.
Shape {
    id: ring
    property real fraction: 0
    property color trackColor: AppColors.progressBg
    readonly property real inset: 4.5
    readonly property real radius: width / 2 - inset
    ShapePath {
        strokeColor: ring.trackColor; strokeWidth: 7; fillColor: "transparent"
        PathAngleArc { centerX: ring.width / 2; centerY: ring.height / 2; radiusX: ring.radius; radiusY: ring.radius; startAngle: 0; sweepAngle: 360 }
    }
    ShapePath {
        strokeColor: "#E8A500"; strokeWidth: 7; fillColor: "transparent"; capStyle: ShapePath.RoundCap
        PathAngleArc {
            centerX: ring.width / 2; centerY: ring.height / 2; radiusX: ring.radius; radiusY: ring.radius
            startAngle: -90; sweepAngle: Math.max(0.001, Math.min(1, ring.fraction)) * 360
        }
    }
}
