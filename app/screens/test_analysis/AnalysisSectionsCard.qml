import QtQuick
import Zolvani

// One row per section: marks, a bar with the cut-off tick, attempted and accuracy.
AnalysisCard {
    id: card
    objectName: "sectionalSummaryCard"
    property var rows: []
    padding: 14
    verticalPadding: 4
    Column {
        width: parent.width
        Repeater {
            model: card.rows
            Column {
                required property var modelData
                required property int index
                width: parent.width
                Rectangle { visible: index > 0; width: parent.width; height: 1; color: AppColors.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0.086, 0.078, 0.059, 0.08) }
                Column {
                    width: parent.width
                    topPadding: 12; bottomPadding: 12
                    spacing: 6
                    Item {
                        width: parent.width; height: Math.max(nameCol.height, marks.implicitHeight)
                        Column {
                            id: nameCol
                            width: parent.width - marks.width - 8
                            Text { textFormat: Text.PlainText; width: parent.width; text: modelData.name; elide: Text.ElideRight; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                            Text { textFormat: Text.PlainText; visible: modelData.merged !== ""; width: parent.width; wrapMode: Text.Wrap; text: modelData.merged; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
                            Text { visible: modelData.notCounted; text: "Not counted in the total"; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
                        }
                        Row {
                            id: marks
                            anchors.right: parent.right; anchors.bottom: parent.bottom
                            Text { text: modelData.marksText; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold; color: AppColors.textPrimary }
                            Text { text: modelData.maxText; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
                        }
                    }
                    Item {
                        width: parent.width; height: 12
                        AnalysisBar { y: 3; width: parent.width; thickness: 6; value: modelData.fraction }
                        Rectangle {
                            objectName: "cutoffTick"
                            visible: modelData.tick >= 0
                            width: 2; height: 12; y: 0
                            x: modelData.tick * parent.width - 1
                            color: AppColors.textPrimary
                        }
                    }
                    Item {
                        width: parent.width; height: attemptedText.implicitHeight
                        Text { id: attemptedText; text: modelData.attemptedText; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Medium; color: AppColors.textSecondary }
                        Row {
                            anchors.right: parent.right
                            spacing: 10
                            Text { visible: modelData.cutoffText !== ""; text: modelData.cutoffText; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Medium; color: AppColors.textSecondary }
                            Text { text: modelData.accuracyText; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Medium; color: AppColors.textSecondary }
                        }
                    }
                }
            }
        }
    }
}
