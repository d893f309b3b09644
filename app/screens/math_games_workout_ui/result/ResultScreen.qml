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
    Keys.onEscapePressed: AppRouter.maybePop()

    WorkoutResultState {
        id: holder
        objectName: "workoutResultState"
        result: screen.result
    }
    readonly property var card: holder.card

    ZvAppHeader {
        id: header
        width: parent.width
        title: "Result"
        subtitle: holder.hasResult ? screen.card.dateText : ""
        onBack: AppRouter.maybePop()
    }

    Text {
        objectName: "workoutResultSoon"
        visible: !holder.hasResult
        anchors.centerIn: parent
        text: "Result available soon"
        font.family: "Poppins"; font.pixelSize: 15
        color: AppColors.textSecondary
    }

    Flickable {
        id: list
        visible: holder.hasResult
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        Column {
            id: column
            width: Math.min(list.width - 32, 720)
            x: (list.width - width) / 2
            y: 16
            spacing: 14
            Rectangle {
                objectName: "workoutResultHero"
                width: parent.width
                height: 140
                radius: 18
                color: AppColors.card
                border.color: AppColors.borderLight
                Column {
                    anchors.centerIn: parent
                    spacing: 4
                    Text {
                        objectName: "workoutResultScore"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: screen.card.score || ""
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 40; font.weight: Font.ExtraBold
                        color: AppColors.textPrimary
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: (screen.card.accuracyText || "") + " accuracy · " + (screen.card.questionCount || 0)
                              + " questions · " + (screen.card.difficulty || "") + " · " + (screen.card.timeText || "")
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 13
                        color: AppColors.textSecondary
                    }
                }
            }
            Row {
                width: parent.width
                spacing: 10
                Repeater {
                    model: [{ word: "Correct", count: screen.card.correctCount, ink: AppColors.green },
                            { word: "Wrong", count: screen.card.wrongCount, ink: AppColors.dark ? "#FF7A7E" : "#E5484D" },
                            { word: "Skipped", count: screen.card.skippedCount, ink: AppColors.textSecondary }]
                    Rectangle {
                        required property var modelData
                        objectName: "workoutResultTile" + modelData.word
                        width: (column.width - 20) / 3
                        height: 72
                        radius: 14
                        color: AppColors.card
                        border.color: AppColors.borderLight
                        Column {
                            anchors.centerIn: parent
                            Text { anchors.horizontalCenter: parent.horizontalCenter; text: modelData.count || "0"; font.family: "Poppins"; font.pixelSize: 22; font.weight: Font.Bold; color: modelData.ink }
                            Text { anchors.horizontalCenter: parent.horizontalCenter; text: modelData.word; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                        }
                    }
                }
            }
            Text {
                visible: (screen.card.answers || []).length > 0
                text: "Your answers"
                font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            WorkoutAnswerList {
                width: parent.width
                rows: screen.card.answers || []
                numbered: false
            }
        }
    }
}
