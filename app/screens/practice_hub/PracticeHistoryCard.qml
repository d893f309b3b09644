import QtQuick
import QtQuick.Layouts
import Zolvani

// One attempted test of the practice history: its kind, name and time,
// its context tags, its result and the actions it allows. `card` is
// MyPracticeState.card.
Rectangle {
    id: historyCard
    property var card: ({})
    property bool fillHeight: false
    signal reattempt()
    signal solution()
    signal analysis()
    readonly property color accent: card.accent || "#E8A500"
    radius: 16
    color: AppColors.containerColor
    border.width: 1
    border.color: AppColors.borderLight
    implicitHeight: column.implicitHeight + 28

    ColumnLayout {
        id: column
        x: 14; y: 14
        width: parent.width - 28
        height: historyCard.height - 28
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Rectangle {
                width: 40; height: 40; radius: 12
                color: AppColors.withOpacity(historyCard.accent, 0.14)
                Text {
                    anchors.centerIn: parent
                    text: historyCard.card.icon || ""
                    font.family: "Material Icons Round"; font.pixelSize: 22
                    color: AppColors.dark ? Qt.tint(historyCard.accent, AppColors.withOpacity("white", 0.3)) : historyCard.accent
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    textFormat: Text.PlainText
                    objectName: "historyCardName"
                    width: parent.width
                    text: historyCard.card.name || ""
                    wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                    font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: historyCard.card.meta || ""
                    elide: Text.ElideRight
                    font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary
                }
            }
        }
        Flow {
            visible: (historyCard.card.tags || []).length > 0
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: historyCard.card.tags || []
                delegate: ZvTag { required property string modelData; label: modelData; accent: historyCard.accent }
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "historyCardResultText"
            visible: historyCard.card.resultText !== undefined
            Layout.fillWidth: true
            text: (historyCard.card.pending ? "⏱ " : "") + (historyCard.card.resultText || "")
            font.family: "Poppins"; font.pixelSize: 13
            color: AppColors.textSecondary
        }
        GridLayout {
            objectName: "historyCardResult"
            visible: historyCard.card.score !== undefined
            Layout.fillWidth: true
            columns: historyCard.card.rank !== undefined ? 3 : 4
            rowSpacing: 8
            columnSpacing: 8
            Repeater {
                model: historyCard.card.score === undefined ? []
                     : historyCard.card.rank !== undefined
                       ? [[historyCard.card.score, "Score", ""], [historyCard.card.rank, historyCard.card.rankLabel, ""], ["", "", ""],
                          [historyCard.card.correct, "Correct", "correct"], [historyCard.card.wrong, "Wrong", "wrong"],
                          [historyCard.card.skipped, "Skipped", ""]]
                       : [[historyCard.card.score, "Score", ""], [historyCard.card.correct, "Correct", "correct"],
                          [historyCard.card.wrong, "Wrong", "wrong"], [historyCard.card.skipped, "Skipped", ""]]
                delegate: Column {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        text: modelData[0]
                        fontSizeMode: Text.HorizontalFit; minimumPixelSize: 9
                        font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
                        color: modelData[2] === "correct" ? (AppColors.dark ? "#4FD08A" : "#1E9E5A")
                             : modelData[2] === "wrong" ? "#E5484D" : AppColors.textPrimary
                    }
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        text: modelData[1]
                        fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8
                        font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary
                    }
                }
            }
        }
        Item { visible: historyCard.fillHeight; Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AiCardButton {
                objectName: "historyReattempt"
                visible: historyCard.card.canReattempt === true
                Layout.fillWidth: true
                implicitHeight: 38
                label: "Re-Attempt"
                onTap: historyCard.reattempt()
            }
            AiCardButton {
                objectName: "historySolution"
                visible: historyCard.card.pending !== true
                Layout.fillWidth: true
                implicitHeight: 38
                label: "Solution"
                onTap: historyCard.solution()
            }
            AiCardButton {
                objectName: "historyAnalysis"
                visible: historyCard.card.pending !== true
                Layout.fillWidth: true
                implicitHeight: 38
                primary: true
                label: "Analysis"
                onTap: historyCard.analysis()
            }
            AttemptPdfButton {
                visible: historyCard.card.pending !== true
                testId: historyCard.card.seriesId || ""
                attempt: historyCard.card.attempts || 0
                title: historyCard.card.name || ""
                size: 36
                cornerRadius: 10
            }
        }
    }
}
