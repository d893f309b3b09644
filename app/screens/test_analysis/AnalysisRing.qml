import QtQuick
import Zolvani

// A 64 px ring with its value in the middle and its label below.
Column {
    id: ring
    property real value: 0
    property string centreText
    property string unit
    property color color: "transparent"
    property string label
    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: label + " " + centreText
    Item {
        width: 64; height: 64
        anchors.horizontalCenter: parent.horizontalCenter
        AnalysisRingPainter {
            anchors.fill: parent
            value: isNaN(ring.value) ? 0 : Math.max(0, Math.min(1, ring.value))
            trackColor: AnalysisColors.track
            arcColor: ring.color
        }
        Column {
            anchors.centerIn: parent
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: ring.centreText
                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.ExtraBold
                color: AppColors.textPrimary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: ring.unit !== ""
                text: ring.unit
                font.family: "Poppins"; font.pixelSize: 9
                color: AppColors.textSecondary
            }
        }
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: ring.label
        font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
        color: AppColors.textPrimary
    }
}
