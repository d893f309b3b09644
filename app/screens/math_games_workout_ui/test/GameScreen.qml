import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// One speed-maths round: the question, the answer box and the answer input,
// with the count-down of a timed round in the header. Leaving asks first and
// submits nothing.
Rectangle {
    id: screen
    objectName: "gameScreen"
    property var request
    property var questions
    readonly property alias gameState: holder
    color: AppColors.surface
    // Escape leaves, as the back button does; keys the answer input does
    // not take come up to here.
    Keys.onEscapePressed: screen.askToLeave()
    // With the answer gone (a failed load or submission), Enter tries again;
    // the Enter still held from the last Next does not.
    TapKeys.onTapped: errorView.retry()

    GameScreenState {
        id: holder
        objectName: "gameScreenState"
        request: screen.request
        questions: screen.questions
    }

    function askToLeave() {
        WorkoutSheets.leave(screen, {}, function(leave) { if (leave && screen) AppRouter.pop() })
    }

    C.StackView.onActivated: if (page.visible) answerInput.forceActiveFocus()

    PopScope {
        canPop: false
        onPopRefused: screen.askToLeave()
    }

    CommonAppBar {
        id: header
        objectName: "gameHeader"
        width: parent.width
        title: holder.title
        backAction: screen.askToLeave
        actions: [
            Rectangle {
                objectName: "gameTimerPill"
                visible: holder.timed
                width: visible ? pillRow.implicitWidth + 20 : 0
                height: 32
                radius: 16
                color: holder.warning ? Qt.rgba(0.898, 0.282, 0.302, AppColors.dark ? 0.2 : 0.12) : AppColors.softBg
                Accessible.role: Accessible.StaticText
                Accessible.name: "Time " + holder.timeText
                Row {
                    id: pillRow
                    anchors.centerIn: parent
                    spacing: 4
                    readonly property color ink: holder.warning ? WorkoutColors.red : AppColors.textPrimary
                    Text { text: "schedule"; font.family: "Material Icons Round"; font.pixelSize: 16; color: pillRow.ink; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        objectName: "gameTimerText"
                        text: holder.timeText
                        font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
                        color: pillRow.ink
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        ]
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }

        Item {
            anchors.fill: parent
            visible: holder.phase === "loading" || holder.phase === "submitting"
            ZvSpinner { objectName: "gameLoader"; anchors.centerIn: parent; size: 32 }
        }

        ZvLoadError {
            id: errorView
            objectName: "gameError"
            anchors.centerIn: parent
            width: Math.min(parent.width, 480)
            visible: holder.phase === "error" || holder.phase === "submitFailed"
            onVisibleChanged: if (visible) screen.forceActiveFocus()
            error: holder.errorText
            onRetry: holder.phase === "submitFailed" ? holder.retrySubmit() : holder.retryLoad()
        }

        Flickable {
            id: page
            objectName: "gamePage"
            anchors.fill: parent
            visible: holder.phase === "playing"
            // The keyboard goes to the answer as soon as there is a question.
            onVisibleChanged: if (visible) answerInput.forceActiveFocus()
            contentHeight: Math.max(height, content.implicitHeight + 32)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            C.ScrollBar.vertical: C.ScrollBar {}

            Column {
                id: content
                width: Math.min(page.width - 32, 720)
                x: (page.width - width) / 2
                y: 16
                spacing: 14

                Item {
                    width: parent.width
                    height: 28
                    Text {
                        objectName: "gameProgressText"
                        text: (holder.currentIndex + 1) + " / " + holder.questionCount
                        font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
                        color: AppColors.textPrimary
                    }
                    Row {
                        anchors.right: parent.right
                        spacing: 14
                        Repeater {
                            model: [{ glyph: "check", count: holder.correctCount, word: "correct", ink: WorkoutColors.green },
                                    { glyph: "close", count: holder.wrongCount, word: "wrong",
                                      ink: WorkoutColors.red }]
                            Row {
                                required property var modelData
                                objectName: "gameTally" + modelData.word
                                spacing: 3
                                Accessible.role: Accessible.StaticText
                                Accessible.name: modelData.count + " " + modelData.word
                                Text { text: modelData.glyph; font.family: "Material Icons Round"; font.pixelSize: 16; color: modelData.ink }
                                Text { text: modelData.count; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: modelData.ink }
                            }
                        }
                    }
                }
                Rectangle {
                    width: parent.width; height: 3; radius: 1.5
                    color: AppColors.progressBg
                    Rectangle {
                        height: parent.height; radius: 1.5
                        width: holder.questionCount > 0 ? parent.width * (holder.currentIndex + 1) / holder.questionCount : 0
                        color: "#E8A500"
                    }
                }

                PracticeBox {
                    objectName: "gameQuestion"
                    width: parent.width
                    text: holder.questionText
                }

                PracticeBox {
                    objectName: "gameAnswerBox"
                    width: parent.width
                    isAnswer: true
                    text: holder.answer
                    placeholder: "Your answer"
                }

                Item { width: 1; height: Math.max(0, page.height - content.y - 32 - content.fixedHeight) }
                readonly property real fixedHeight: 28 + 3 + 110 + 60 + answerInput.implicitHeight + 5 * spacing

                AnswerInputSwitcher {
                    id: answerInput
                    width: parent.width
                    focus: holder.phase === "playing"
                    answer: holder.answer
                    options: holder.options
                    onNumberTap: key => holder.onNumberTap(key)
                    onOptionSelected: text => holder.onOptionSelected(text)
                    onNext: holder.onSkipOrNext(false)
                    onSkip: holder.onSkipOrNext(true)
                    onDeleteLast: type => holder.onDelete(type)
                }
            }
        }
    }
}
