import QtQuick
import Zolvani

// Time on correct, wrong and skipped questions.
AnalysisCard {
    id: card
    objectName: "timeSpentCard"
    property var rows: []
    Column {
        width: parent.width
        spacing: 14
        Repeater {
            model: card.rows
            Column {
                required property var modelData
                width: parent.width
                spacing: 6
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.label + ": " + modelData.clock
                Item {
                    width: parent.width; height: tLabel.implicitHeight
                    Row {
                        spacing: 6
                        Rectangle { width: 7; height: 7; radius: 3.5; color: AnalysisColors.outcome(modelData.color); anchors.verticalCenter: parent.verticalCenter }
                        Text { id: tLabel; text: modelData.label.toUpperCase(); textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 0.4; color: AppColors.textSecondary }
                    }
                    Text { anchors.right: parent.right; text: modelData.clock; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold; color: AppColors.textPrimary }
                }
                AnalysisBar { width: parent.width; thickness: 10; value: modelData.fraction; color: AnalysisColors.outcome(modelData.color) }
                Item {
                    width: parent.width; height: tLeft.implicitHeight
                    Text { id: tLeft; text: modelData.left; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Medium; color: AppColors.textSecondary }
                    Text { anchors.right: parent.right; text: modelData.right; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Medium; color: AppColors.textSecondary }
                }
            }
        }
    }
}
