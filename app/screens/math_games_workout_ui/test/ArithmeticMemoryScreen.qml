import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Shapes
import Zolvani

// The arithmetic-memory game: the steps of one chain, three seconds each,
// then the final total, its verdict and the steps to review.
Rectangle {
    id: screen
    objectName: "arithmeticMemoryScreen"
    property var request
    readonly property alias memoryState: holder
    color: AppColors.surface
    // Escape leaves, as the back button does; keys the answer input does
    // not take come up to here.
    Keys.onEscapePressed: screen.askToLeave()

    ArithmeticMemoryState {
        id: holder
        objectName: "arithmeticMemoryState"
        request: screen.request
    }

    readonly property color red: WorkoutColors.red

    function askToLeave() {
        if (holder.finished) { AppRouter.pop(); return }
        WorkoutSheets.leave(screen, {}, function(leave) { if (leave && screen) AppRouter.pop() })
    }

    PopScope {
        canPop: holder.finished
        onPopRefused: screen.askToLeave()
    }

    CommonAppBar {
        id: header
        width: parent.width
        title: "Arithmetic Memory"
        backAction: screen.askToLeave
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: playMore.top }

        ZvSpinner {
            anchors.centerIn: parent
            size: 32
            visible: holder.phase === "loading" || holder.phase === "submitting"
        }

        ZvLoadError {
            objectName: "memoryError"
            anchors.centerIn: parent
            width: Math.min(parent.width, 480)
            visible: holder.phase === "error" || holder.phase === "empty" || holder.phase === "failed"
            error: holder.errorText
            onRetry: holder.phase === "failed" ? holder.retrySubmit() : holder.phase === "error" ? holder.retryLoad() : AppRouter.pop()
        }

        Column {
            objectName: "memorySteps"
            anchors.centerIn: parent
            spacing: 18
            visible: holder.phase === "steps"
            Text {
                objectName: "memoryStepLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                text: holder.stepLabel
                font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Keep the running total in your head"
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.textSecondary
            }
            Item {
                id: ring
                width: 260; height: 260
                anchors.horizontalCenter: parent.horizontalCenter
                // The ring shows the step's three seconds; the step itself
                // moves on by the state's clock. Under reduce-motion it
                // stands full.
                property real progress: ThemeSettings.reduceMotion ? 1 : 0
                NumberAnimation on progress {
                    id: sweep
                    from: 0; to: 1; duration: 3000
                    running: holder.phase === "steps" && !ThemeSettings.reduceMotion
                }
                readonly property int shownStep: holder.stepIndex
                onShownStepChanged: ZvKit.play(sweep)
                Shape {
                    anchors.fill: parent
                    layer.enabled: true
                    layer.samples: 4
                    ShapePath {
                        strokeColor: AppColors.progressBg
                        strokeWidth: 10
                        fillColor: "transparent"
                        PathAngleArc { centerX: 130; centerY: 130; radiusX: 125; radiusY: 125; startAngle: 0; sweepAngle: 360 }
                    }
                    ShapePath {
                        strokeColor: Qt.rgba(0.910 + (0.898 - 0.910) * ring.progress, 0.647 + (0.282 - 0.647) * ring.progress,
                                             0.0 + 0.302 * ring.progress, 1)
                        strokeWidth: 10
                        capStyle: ShapePath.RoundCap
                        fillColor: "transparent"
                        PathAngleArc { centerX: 130; centerY: 130; radiusX: 125; radiusY: 125; startAngle: -90; sweepAngle: 360 * ring.progress }
                    }
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 220; height: 220; radius: 110
                    color: AppColors.dark ? "#3A3013" : "#FFF4D1"
                    Text {
                        objectName: "memoryStepText"
                        anchors.fill: parent
                        anchors.margins: 24
                        text: holder.steps[holder.stepIndex] || ""
                        textFormat: Text.PlainText
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 16
                        font.family: "Poppins"; font.pixelSize: 52; font.weight: Font.Black
                        color: AppColors.textPrimary
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }

        Flickable {
            id: answerPage
            objectName: "memoryAnswer"
            anchors.fill: parent
            visible: holder.phase === "answer" || holder.phase === "done"
            onVisibleChanged: if (visible && memoryInput.visible) memoryInput.forceActiveFocus()
            contentHeight: answerColumn.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: answerColumn
                width: Math.min(answerPage.width - 32, 720)
                x: (answerPage.width - width) / 2
                y: 16
                spacing: 14
                Text {
                    text: "What is the final total?"
                    font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                Rectangle {
                    width: parent.width; height: 60; radius: 14
                    color: AppColors.card
                    border.width: 1.5
                    border.color: holder.answer === "" ? AppColors.borderLight : AppColors.textPrimary
                    Text {
                        objectName: "memoryAnswerText"
                        anchors.centerIn: parent
                        text: holder.answer === "" ? "Your answer" : holder.answer
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: holder.answer === "" ? 16 : 24
                        font.weight: holder.answer === "" ? Font.Normal : Font.ExtraBold
                        color: holder.answer === "" ? AppColors.textTertiary : AppColors.textPrimary
                    }
                }
                AnswerInputSwitcher {
                    id: memoryInput
                    visible: !holder.finished
                    focus: visible
                    width: parent.width
                    answer: holder.answer
                    options: holder.options
                    onNumberTap: key => holder.onNumberTap(key)
                    onOptionSelected: text => holder.onOptionSelected(text)
                    onNext: holder.checkAnswer(false)
                    onSkip: holder.checkAnswer(true)
                    onDeleteLast: type => holder.onDelete(type)
                }
                Rectangle {
                    objectName: "memoryResultCard"
                    visible: holder.phase === "done"
                    width: parent.width
                    height: 96
                    radius: 16
                    readonly property color ink: holder.result === "Correct" ? AppColors.green
                                                 : holder.result === "InCorrect" ? screen.red : AppColors.textSecondary
                    color: Qt.rgba(ink.r, ink.g, ink.b, AppColors.dark ? 0.2 : 0.12)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: verdict.text + ". Correct answer: " + holder.correctAnswer
                    Row {
                        anchors.centerIn: parent
                        spacing: 12
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: holder.result === "Correct" ? "check_circle" : holder.result === "InCorrect" ? "cancel" : "skip_next"
                            font.family: "Material Icons Round"; font.pixelSize: 32
                            color: parent.parent.ink
                        }
                        Column {
                            Text {
                                id: verdict
                                objectName: "memoryVerdict"
                                text: holder.result === "Correct" ? "Correct!" : holder.result === "InCorrect" ? "Not quite" : "Skipped"
                                font.family: "Poppins"; font.pixelSize: 20; font.weight: Font.Bold
                                color: parent.parent.parent.ink
                            }
                            Text {
                                text: "Correct answer: " + holder.correctAnswer
                                textFormat: Text.PlainText
                                font.family: "Poppins"; font.pixelSize: 14
                                color: AppColors.textPrimary
                            }
                        }
                    }
                }
                ZvOutlinedButton {
                    objectName: "memoryReviewSteps"
                    visible: holder.phase === "done"
                    label: "Review steps"
                    glyph: "list"
                    onTap: review.open()
                }
                Column {
                    id: review
                    objectName: "memoryReview"
                    visible: false
                    width: parent.width
                    function open() { visible = !visible }
                    Text { text: "The steps"; font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold; color: AppColors.textPrimary }
                    Repeater {
                        model: holder.steps
                        Row {
                            required property string modelData
                            required property int index
                            spacing: 12
                            height: 40
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 26; height: 26; radius: 13
                                color: AppColors.softBg
                                Text { anchors.centerIn: parent; text: index + 1; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                            }
                            Text { anchors.verticalCenter: parent.verticalCenter; text: modelData; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold; color: AppColors.textPrimary }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: playMore
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: holder.finished ? 74 : 0
        visible: holder.finished
        // The answer keys are gone with the verdict: the keyboard moves to
        // Play More (Enter), and Escape still leaves.
        onVisibleChanged: if (visible) playMoreButton.forceActiveFocus()
        color: AppColors.surface
        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
        ZvPrimaryButton {
            id: playMoreButton
            objectName: "memoryPlayMore"
            anchors { fill: parent; margins: 12 }
            label: "Play More"
            glyph: "replay"
            onTap: holder.playMore()
        }
    }
}
