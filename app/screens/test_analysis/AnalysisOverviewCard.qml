import QtQuick
import Zolvani

// Accuracy, attempted and percentile rings, the outcome bar and its three boxes.
AnalysisCard {
    id: card
    objectName: "overviewCard"
    property var data_: ({})
    highlight: true
    Column {
        width: parent.width
        spacing: 14
        Row {
            width: parent.width
            readonly property int tiles: card.data_.showPercentile ? 3 : 2
            AnalysisRing {
                objectName: "accuracyRing"
                width: parent.width / parent.tiles
                label: "Accuracy"
                value: card.data_.accuracyValue || 0
                centreText: card.data_.accuracyText || ""
                color: card.data_.accuracyKnown ? AnalysisColors.accuracy(card.data_.accuracyBand) : "transparent"
            }
            AnalysisRing {
                objectName: "attemptedRing"
                width: parent.width / parent.tiles
                label: "Attempted"
                value: card.data_.attemptedValue || 0
                centreText: card.data_.attemptedText || ""
            }
            AnalysisRing {
                objectName: "percentileRing"
                visible: card.data_.showPercentile === true
                width: parent.width / parent.tiles
                label: "Percentile"
                value: card.data_.percentileValue || 0
                centreText: card.data_.percentileText || ""
                unit: card.data_.percentileUnit || ""
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppColors.borderLight }
        OutcomeBar { width: parent.width; correct: card.data_.correct || 0; wrong: card.data_.wrong || 0; skipped: card.data_.skipped || 0 }
        Row {
            width: parent.width
            Repeater {
                model: [
                    {label: "Correct", dot: AnalysisColors.correct, count: card.data_.correct, line: card.data_.hasSplit ? card.data_.gainedText : "", tone: AnalysisColors.correctText},
                    {label: "Wrong", dot: AnalysisColors.wrong, count: card.data_.wrong, line: card.data_.hasSplit ? card.data_.lostText : "", tone: AnalysisColors.wrongText},
                    {label: "Skipped", dot: AnalysisColors.skipped, count: card.data_.skipped, line: "0 marks", tone: AppColors.textSecondary}]
                Column {
                    required property var modelData
                    // Made before it is placed when the card is built in steps.
                    width: parent ? parent.width / 3 : 0
                    spacing: 2
                    Row {
                        spacing: 5
                        Rectangle { width: 7; height: 7; radius: 3.5; color: modelData.dot; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: modelData.label; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
                    }
                    Text { text: modelData.count === undefined ? "" : modelData.count; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold; color: AppColors.textPrimary }
                    Text { visible: modelData.line !== ""; text: modelData.line; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; color: modelData.tone }
                }
            }
        }
    }
}
