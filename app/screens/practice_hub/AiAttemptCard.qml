import QtQuick
import QtQuick.Layouts
import Zolvani

// One AI test the student took: date, title and kind, scope, facts, score
// and the actions the attempt allows. `card` is AiTestViewState.attemptCard.
Rectangle {
    id: attemptCard
    AiTestLook { id: look }
    property var card: ({})
    property bool inRow: false
    signal resume()
    signal reattempt()
    signal solution()
    signal analysis()
    radius: 16
    color: AppColors.containerColor
    border.width: 1
    border.color: AppColors.borderLight
    implicitHeight: column.implicitHeight + 28

    ColumnLayout {
        id: column
        x: 14; y: 14
        width: parent.width - 28
        height: attemptCard.height - 28
        spacing: 8
        Text {
            textFormat: Text.PlainText
            visible: attemptCard.card.date !== undefined
            text: attemptCard.card.date || ""
            font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 0.3
            color: AppColors.textSecondary
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            TextMetrics { id: titleLine; font: titleText.font; text: titleText.text }
            Text {
                id: titleText
                textFormat: Text.PlainText
                objectName: "attemptTitle"
                // From the one-line width: the laid-out width follows the text's own.
                width: Math.min(Math.ceil(titleLine.advanceWidth) + 1, parent.width)
                text: attemptCard.card.title || ""
                wrapMode: Text.Wrap
                font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Rectangle {
                objectName: "attemptTypePill"
                visible: !!attemptCard.card.typePill
                width: pillText.implicitWidth + 14; height: 20; radius: 10
                color: look.accentTint
                Text { id: pillText; textFormat: Text.PlainText; anchors.centerIn: parent; text: attemptCard.card.typePill || ""
                       font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; color: look.accent }
            }
        }
        Text {
            textFormat: Text.PlainText
            visible: attemptCard.card.scope !== undefined
            Layout.fillWidth: true
            text: attemptCard.card.scope || ""
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 13
            color: AppColors.textSecondary
        }
        Flow {
            Layout.fillWidth: true
            spacing: 14
            Repeater {
                model: [["help_outline", attemptCard.card.questions], ["description", attemptCard.card.marks],
                        ["schedule", attemptCard.card.time]]
                delegate: Row {
                    required property var modelData
                    visible: modelData[1] !== undefined
                    spacing: 4
                    Text { text: modelData[0]; font.family: "Material Icons Round"; font.pixelSize: 15; color: AppColors.textSecondary }
                    Text { textFormat: Text.PlainText; text: modelData[1] || ""; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
                }
            }
        }
        AiDashedLine { visible: attemptCard.card.ratio !== undefined; Layout.fillWidth: true; Layout.topMargin: 4 }
        Row {
            objectName: "attemptScore"
            visible: attemptCard.card.ratio !== undefined
            Layout.alignment: Qt.AlignHCenter
            Text { anchors.baseline: scoreText.baseline; text: "Score  "; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
            Text {
                id: scoreText
                textFormat: Text.PlainText
                objectName: "attemptScoreValue"
                text: attemptCard.card.score || ""
                font.family: "Poppins"; font.pixelSize: 24; font.weight: Font.Bold
                color: look.scoreText(attemptCard.card.band)
            }
            Text { textFormat: Text.PlainText; anchors.baseline: scoreText.baseline; text: attemptCard.card.total || ""; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
        }
        Rectangle {
            visible: attemptCard.card.ratio !== undefined
            Layout.fillWidth: true
            height: 4; radius: 2
            color: AppColors.progressBg
            Rectangle {
                objectName: "attemptScoreBar"
                width: parent.width * (attemptCard.card.ratio || 0)
                height: parent.height; radius: 2
                color: look.scoreBar(attemptCard.card.band)
            }
        }
        Item { visible: attemptCard.inRow; Layout.fillHeight: true }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 8
            AiCardButton {
                objectName: attemptCard.card.canResume ? "attemptResume" : "attemptReattempt"
                Layout.fillWidth: true
                label: attemptCard.card.canResume ? "Resume" : "Reattempt"
                primary: attemptCard.card.canResume === true
                onTap: attemptCard.card.canResume ? attemptCard.resume() : attemptCard.reattempt()
            }
            AiCardButton {
                objectName: "attemptSolutions"
                visible: attemptCard.card.attempted === true
                Layout.fillWidth: true
                label: "Solutions"
                onTap: attemptCard.solution()
            }
            AiCardButton {
                objectName: "attemptAnalysis"
                visible: attemptCard.card.attempted === true
                Layout.fillWidth: true
                label: "Analysis"
                primary: attemptCard.card.analysisPrimary === true
                onTap: attemptCard.analysis()
            }
            AttemptPdfButton {
                visible: attemptCard.card.pdf === true
                testId: attemptCard.card.seriesId || ""
                title: attemptCard.card.seriesName || ""
                size: 44
                cornerRadius: 12
            }
        }
    }
}
