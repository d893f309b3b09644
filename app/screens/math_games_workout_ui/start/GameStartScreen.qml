import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The set-up of one topic's round: a summary of the round, the number range,
// the count, the timer and the level, then Start.
Rectangle {
    id: screen
    objectName: "gameStartScreen"
    property string title
    readonly property alias startState: holder
    readonly property var tone: WorkoutColors.tone(AppColors.tintBlue, AppColors.accentBlue)
    color: AppColors.surface
    focus: true
    // The keyboard comes to the page whenever it is shown, so Tab and Escape work at once.
    C.StackView.onActivated: {
        holder.pageShown()
        screen.forceActiveFocus()
    }

    GameStartState {
        id: holder
        objectName: "gameStartState"
        title: screen.title
    }

    CommonAppBar {
        id: header
        title: holder.displayTitle
        subtitle: "Set up your round"
        ZvIconButton {
            objectName: "gameStartHistory"
            glyph: "history"
            label: "Result history"
            onClicked: holder.openHistory()
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: bottomBar.top }

        WorkoutLoader { anchors.fill: parent; visible: holder.phase === "loading" }

        ZvLoadError {
            objectName: "gameStartError"
            anchors.fill: parent
            visible: holder.phase === "error"
            error: holder.errorText
            onRetry: holder.load()
        }

        WorkoutMessage {
            objectName: "gameStartEmpty"
            anchors.fill: parent
            visible: holder.phase === "empty"
            text: "No data found"
            icon: "inbox"
        }

        Flickable {
            id: form
            objectName: "gameStartForm"
            anchors.fill: parent
            visible: holder.phase === "form"
            contentHeight: column.implicitHeight + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            C.ScrollBar.vertical: C.ScrollBar {}

            Column {
                id: column
                width: Math.min(form.width - 32, 640)
                x: (form.width - width) / 2
                y: 16

                WorkoutCard {
                    width: column.width
                    implicitHeight: 48 + 2 * insets
                    Row {
                        spacing: 14
                        width: parent.width
                        Rectangle {
                            width: 48; height: 48; radius: 12
                            color: screen.tone.fill
                            Text {
                                anchors.centerIn: parent
                                text: holder.glyph !== "" ? holder.glyph : holder.icon
                                font.family: holder.glyph !== "" ? "Poppins" : "Material Icons Round"
                                font.pixelSize: holder.glyph !== "" ? 22 : 26
                                font.weight: Font.Black
                                color: screen.tone.accent
                            }
                        }
                        Column {
                            width: parent.width - 62
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Text {
                                width: parent.width
                                text: holder.displayTitle
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold
                                color: AppColors.textPrimary
                            }
                            Text {
                                objectName: "gameStartSummary"
                                width: parent.width
                                text: holder.summary
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.family: "Poppins"; font.pixelSize: 13
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }

                WorkoutSectionTitle { visible: holder.includeRange; title: "Number range" }
                WorkoutCard {
                    visible: holder.includeRange
                    width: column.width
                    implicitHeight: 58 + 2 * insets
                    Row {
                        width: parent.width
                        spacing: 12
                        RangeStepper {
                            name: "From"
                            width: (parent.width - 12) / 2
                            value: holder.fromText
                            minusEnabled: holder.fromMinusEnabled
                            plusEnabled: holder.fromPlusEnabled
                            onEdited: text => holder.setFromText(text)
                            onStep: delta => holder.stepFrom(delta)
                        }
                        RangeStepper {
                            name: "To"
                            width: (parent.width - 12) / 2
                            value: holder.toText
                            minusEnabled: holder.toMinusEnabled
                            plusEnabled: holder.toPlusEnabled
                            onEdited: text => holder.setToText(text)
                            onStep: delta => holder.stepTo(delta)
                        }
                    }
                }

                WorkoutSectionTitle { visible: holder.showQuestions; title: "Questions" }
                WorkoutCard {
                    visible: holder.showQuestions
                    width: column.width
                    implicitHeight: (holder.includeRange ? 72 : 24) + 2 * insets
                    Column {
                        width: parent.width
                        spacing: 8
                        Item {
                            width: parent.width
                            height: 24
                            Text { text: "How many"; font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                objectName: "gameStartCount"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: holder.questionCount
                                // The count comes from the service: shown as written, never as markup.
                                textFormat: Text.PlainText
                                font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                                color: AppColors.textPrimary
                            }
                        }
                        C.Slider {
                            id: slider
                            objectName: "gameStartSlider"
                            visible: holder.includeRange
                            width: parent.width
                            from: 5; to: 50; stepSize: 5
                            snapMode: C.Slider.SnapAlways
                            focusPolicy: Qt.TabFocus
                            value: holder.sliderValue
                            Accessible.name: "Questions " + holder.questionCount
                            onMoved: holder.setQuestionCount(Math.round(value))
                            ZvFocusRing { control: slider; cornerRadius: 8 }
                        }
                    }
                }

                WorkoutSectionTitle {
                    visible: holder.canTime
                    title: "Timer"
                    subtitle: holder.timed ? "The round ends when the time runs out" : "No time limit, take each question at your pace"
                }
                WorkoutSegmented {
                    id: timerChoice
                    objectName: "gameStartTimerChoice"
                    visible: holder.canTime
                    width: column.width
                    options: [false, true]
                    labelOf: function(timed) { return timed ? "Timed" : "Untimed" }
                    iconOf: function(timed) { return timed ? "timer" : "all_inclusive" }
                    selected: holder.timed
                    onChosen: timed => holder.setTimed(timed)
                }
                Item { width: 1; height: holder.canTime && holder.timed ? 10 : 0 }
                WorkoutCard {
                    visible: holder.canTime && holder.timed
                    width: column.width
                    implicitHeight: 58 + 2 * insets
                    Text { text: "Time limit"; font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textPrimary; anchors.verticalCenter: minutes.verticalCenter }
                    WorkoutTextField {
                        id: minutes
                        objectName: "gameStartMinutes"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 120
                        label: "Minutes"
                        horizontalAlignment: TextInput.AlignHCenter
                        inputMethodHints: Qt.ImhDigitsOnly
                        maximumLength: 3
                        validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                        text: holder.minutesText
                        onTextEdited: holder.editMinutes(text)
                    }
                }

                WorkoutSectionTitle { title: "Difficulty" }
                WorkoutDifficultyMeter {
                    width: column.width
                    levels: holder.levels
                    selected: holder.difficulty
                    tone: screen.tone
                    onChosen: level => holder.chooseDifficulty(level)
                }
            }
        }
    }

    CommonBottomNavButton {
        id: bottomBar
        objectName: "gameStartStart"
        anchors.bottom: parent.bottom
        label: "Start"
        icon: "play_arrow"
        isLoading: holder.starting
        tapAction: function() {
            // Leaving a range field clamps it before the round is built.
            screen.forceActiveFocus()
            holder.start()
        }
    }

    component RangeStepper: Column {
        id: stepper
        property string name
        property string value
        property bool minusEnabled
        property bool plusEnabled
        signal edited(string text)
        signal step(int delta)
        Row {
            spacing: 6
            width: stepper.width
            WorkoutChoiceButton {
                objectName: "gameStart" + stepper.name + "Minus"
                width: 40; height: 58
                enabled: stepper.minusEnabled
                Accessible.name: "Decrease " + stepper.name
                onClicked: stepper.step(-1)
                Text { anchors.centerIn: parent; text: "remove"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textPrimary }
            }
            WorkoutTextField {
                objectName: "gameStart" + stepper.name + "Field"
                width: stepper.width - 92
                label: stepper.name
                horizontalAlignment: TextInput.AlignHCenter
                inputMethodHints: Qt.ImhDigitsOnly
                validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                text: stepper.value
                onTextEdited: stepper.edited(text)
                // Leaving a field brings the pair inside the level's bounds.
                onActiveFocusChanged: if (!activeFocus) holder.clampRange()
            }
            WorkoutChoiceButton {
                objectName: "gameStart" + stepper.name + "Plus"
                width: 40; height: 58
                enabled: stepper.plusEnabled
                Accessible.name: "Increase " + stepper.name
                onClicked: stepper.step(1)
                Text { anchors.centerIn: parent; text: "add"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textPrimary }
            }
        }
    }
}
