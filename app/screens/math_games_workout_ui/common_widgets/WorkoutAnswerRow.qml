import QtQuick
import Zolvani

// One answered question of a result: its mark (or number), the question,
// what was given and, unless it was right, the right answer; then the time.
Item {
    id: row
    objectName: "workoutAnswerRow"
    property string question
    property var yourAnswer
    property var correctAnswer
    property bool skipped: false
    property bool isCorrect: false
    property string time
    property bool isLast: false
    property var index: undefined
    readonly property bool numbered: index !== undefined && index !== null
    readonly property color ink: WorkoutColors.answer(isCorrect, skipped)
    width: parent ? parent.width : 360
    implicitHeight: Math.max(56, texts.implicitHeight + 24)

    Text {
        objectName: "workoutAnswerMark"
        x: 14; y: 14
        width: 24
        text: row.numbered ? String(row.index) : (row.skipped ? "remove" : row.isCorrect ? "check" : "close")
        font.family: row.numbered ? "Poppins" : "Material Icons Round"
        font.pixelSize: row.numbered ? 13 : 18
        font.weight: row.numbered ? Font.DemiBold : Font.Normal
        color: row.numbered ? AppColors.textTertiary : row.ink
    }
    Column {
        id: texts
        x: 14 + 24 + 8
        y: 12
        width: row.width - x - timeText.width - 8 - 14
        spacing: 4
        DynamicMathText {
            objectName: "workoutAnswerQuestion"
            width: parent.width
            text: row.question
            fontSize: 15; fontWeight: Font.Bold
        }
        Text {
            objectName: "workoutAnswerSkipped"
            visible: row.skipped
            text: "Skipped"
            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Medium
            color: AppColors.textSecondary
        }
        DynamicMathText {
            objectName: "workoutAnswerYours"
            visible: !row.skipped
            width: parent.width
            text: "You: " + (row.yourAnswer === undefined || row.yourAnswer === null ? "" : row.yourAnswer)
            fontSize: 13; fontWeight: Font.DemiBold
            color: row.ink
        }
        DynamicMathText {
            objectName: "workoutAnswerCorrect"
            visible: !row.isCorrect
            width: parent.width
            text: "Answer: " + (row.correctAnswer === undefined || row.correctAnswer === null ? "" : row.correctAnswer)
            fontSize: 13; fontWeight: Font.DemiBold
            color: WorkoutColors.green
        }
    }
    Text {
        id: timeText
        anchors.right: parent.right; anchors.rightMargin: 14
        y: 14
        text: row.time
        textFormat: Text.PlainText
        font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Medium
        color: AppColors.textTertiary
    }
    Rectangle {
        visible: !row.isLast
        anchors.bottom: parent.bottom
        x: 14; width: parent.width - 28; height: 1
        color: AppColors.borderLight
    }
}
