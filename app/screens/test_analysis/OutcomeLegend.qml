import QtQuick
import Zolvani

// "Correct", "Incorrect", "Skipped" with their swatches.
Flow {
    id: legend
    property bool roundSwatches: false
    width: parent ? parent.width : 300
    spacing: 10
    Repeater {
        model: [{l: "Correct", c: AnalysisColors.correct}, {l: "Incorrect", c: AnalysisColors.wrong},
                {l: "Skipped", c: AnalysisColors.skipped}]
        Row {
            spacing: 5
            Rectangle { width: 8; height: 8; radius: legend.roundSwatches ? 4 : 2; color: modelData.c; anchors.verticalCenter: parent.verticalCenter }
            Text { text: modelData.l; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
        }
    }
}
