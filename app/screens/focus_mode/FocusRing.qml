import QtQuick
import QtQuick.Shapes
import Zolvani

// The countdown ring: the track and the arc of the time used, from the top.
Shape {
    id: ring
    property real fraction: 0
    property color arcColor: "#16A34A"
    readonly property real radius: 110
    width: 2 * radius + 12; height: width
    property real shown: fraction
    Behavior on shown { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 500 } }
    ShapePath {
        strokeColor: AppColors.progressBg; strokeWidth: 12; fillColor: "transparent"
        PathAngleArc { centerX: ring.width / 2; centerY: ring.height / 2; radiusX: ring.radius; radiusY: ring.radius; startAngle: 0; sweepAngle: 360 }
    }
    ShapePath {
        strokeColor: ring.shown > 0 ? ring.arcColor : "transparent"; strokeWidth: 12; fillColor: "transparent"; capStyle: ShapePath.RoundCap
        PathAngleArc { centerX: ring.width / 2; centerY: ring.height / 2; radiusX: ring.radius; radiusY: ring.radius; startAngle: -90; sweepAngle: ring.shown * 360 }
    }
}
