import QtQuick
import Zolvani

// One numbered tile per question, by section, and the full solutions.
AnalysisCard {
    id: card
    objectName: "questionWiseCard"
    property var data_: ({})
    signal questionTapped(string questionId, int number)
    signal solutions()
    Column {
        width: parent.width
        spacing: 10
        OutcomeLegend { roundSwatches: true }
        Text {
            visible: card.data_.empty === true
            text: "Questions aren't available for this test."
            font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary
        }
        Repeater {
            model: card.data_.sections || []
            Column {
                required property var modelData
                width: parent.width
                spacing: 4
                Item {
                    width: parent.width; height: secName.implicitHeight
                    Text { textFormat: Text.PlainText; id: secName; width: parent.width - secCounts.implicitWidth - 8; elide: Text.ElideRight; text: modelData.name; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                    Text { id: secCounts; anchors.right: parent.right; text: modelData.counts; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
                }
                // Before the questions come: blank tiles in the places the
                // real ones will take, drawn as plain squares.
                Flow {
                    visible: (modelData.blankTiles || 0) > 0
                    width: parent.width
                    padding: 5
                    spacing: 10
                    Repeater {
                        model: modelData.blankTiles || 0
                        Rectangle { width: 34; height: 34; radius: 8; color: AppColors.dark ? "#2A2A2E" : "#F6F7F8" }
                    }
                }
                Flow {
                    width: parent.width
                    Repeater {
                        model: modelData.tiles
                        QuestionChip {
                            required property var modelData
                            objectName: "questionTile" + modelData.number
                            number: modelData.number
                            outcome: modelData.outcome
                            tappable: card.data_.loaded === true
                            onClicked: card.questionTapped(modelData.questionId, modelData.number)
                        }
                    }
                }
            }
        }
        ZvOutlinedButton {
            objectName: "openFullSolutions"
            width: parent.width
            label: "Open full solutions"
            glyph: "menu_book"
            onTap: card.solutions()
        }
    }
}
