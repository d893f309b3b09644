import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Zolvani

// Save for offline reading, its progress, or remove from Downloads, as the
// reader's state says (`mode`: "disabled", "progress", "save" or "kept").
PdfReaderIconButton {
    id: offline
    objectName: "pdfOfflineAction"
    property string mode: "disabled"
    property real fraction: 0
    enabled: mode !== "disabled"
    glyph: mode === "kept" ? "download_done" : (mode === "progress" ? "" : "download")
    tooltip: mode === "kept" ? "Remove from Downloads" : (mode === "disabled" ? "" : "Save for offline")

    Item {
        objectName: "pdfOfflineProgressRing"
        visible: offline.mode === "progress"
        anchors.centerIn: parent
        width: 20; height: 20
        ZvWindowShape {
            anchors.fill: parent
            sourceComponent: Shape {
                ShapePath {
                    strokeColor: AppColors.withOpacity(offline.tint, 0.2); strokeWidth: 2.5; fillColor: "transparent"
                    PathAngleArc { centerX: 10; centerY: 10; radiusX: 8.5; radiusY: 8.5; startAngle: 0; sweepAngle: 360 }
                }
            }
        }
        ZvWindowShape {
            anchors.fill: parent
            sourceComponent: Shape {
                ShapePath {
                    strokeColor: "#FFD400"; strokeWidth: 2.5; fillColor: "transparent"; capStyle: ShapePath.RoundCap
                    PathAngleArc {
                        centerX: 10; centerY: 10; radiusX: 8.5; radiusY: 8.5
                        startAngle: -90; sweepAngle: 360 * Math.max(0, Math.min(1, offline.fraction))
                    }
                }
            }
        }
    }
}
