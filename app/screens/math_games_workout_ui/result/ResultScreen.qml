import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The result of the round just submitted: the score, the counts and the
// answers. Leaving it returns to the screen that started the round.
Rectangle {
    id: screen
    objectName: "workoutResultScreen"
    property var result
    color: AppColors.surface
    // Escape leaves, as the back button does.
    focus: true

    WorkoutResultState {
        id: holder
        objectName: "workoutResultState"
        result: screen.result
    }
    readonly property var card: holder.card

    CommonAppBar {
        id: header
        width: parent.width
        title: "Result"
        subtitle: holder.hasResult ? screen.card.dateText : ""
    }

    WorkoutMessage {
        objectName: "workoutResultSoon"
        visible: !holder.hasResult
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        text: "Result available soon"
        icon: "hourglass_empty"
    }

    Flickable {
        id: list
        visible: holder.hasResult
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentHeight: column.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        Column {
            id: column
            width: Math.min(list.width - 32, 720)
            x: (list.width - width) / 2
            y: 16
            spacing: 14
            WorkoutScoreHero {
                objectName: "workoutResultHero"
                width: parent.width
                score: screen.card.score || ""
                accuracy: screen.card.accuracyText || ""
                facts: [(screen.card.questionCount || 0) + " questions", screen.card.difficulty || "", screen.card.timeText || ""]
            }
            Row {
                width: parent.width
                spacing: 10
                Repeater {
                    model: [{ word: "Correct", count: screen.card.correctCount, ink: WorkoutColors.green },
                            { word: "Wrong", count: screen.card.wrongCount, ink: WorkoutColors.red },
                            { word: "Skipped", count: screen.card.skippedCount, ink: "transparent" }]
                    WorkoutStatTile {
                        required property var modelData
                        objectName: "workoutResultTile" + modelData.word
                        width: (column.width - 20) / 3
                        label: modelData.word
                        value: modelData.count || "0"
                        valueColor: modelData.ink
                    }
                }
            }
            WorkoutLabel {
                visible: (screen.card.answers || []).length > 0
                text: "Your answers"
            }
            WorkoutAnswerList {
                width: parent.width
                rows: screen.card.answers || []
                numbered: false
            }
        }
    }
}
