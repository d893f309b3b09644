import QtQuick
import Zolvani

// The answers of a scored round in one card, a kit row each.
Rectangle {
    id: list
    property var rows: []
    property bool numbered: true
    visible: rows.length > 0
    implicitHeight: column.implicitHeight
    height: implicitHeight
    radius: 14
    color: AppColors.card
    border.color: AppColors.borderLight
    Column {
        id: column
        width: parent.width
        Repeater {
            model: list.rows
            WorkoutAnswerRow {
                required property var modelData
                width: column.width
                question: modelData.question
                yourAnswer: modelData.chosen
                correctAnswer: modelData.correct
                skipped: modelData.skipped
                isCorrect: modelData.isCorrect
                time: modelData.timeText
                isLast: modelData.last
                index: list.numbered ? modelData.number : undefined
            }
        }
    }
}
