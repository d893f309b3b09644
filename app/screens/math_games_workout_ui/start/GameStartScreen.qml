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
    color: AppColors.surface
    focus: true
    Keys.onEscapePressed: AppRouter.maybePop()
    // The keyboard comes to the page whenever it is shown, so Tab and Escape work at once.
    C.StackView.onActivated: screen.forceActiveFocus()

    GameStartState {
        id: holder
        objectName: "gameStartState"
        title: screen.title
    }

    ZvAppHeader {
        id: header
        width: parent.width
        title: holder.displayTitle
        subtitle: "Set up your round"
        onBack: AppRouter.maybePop()
        actions: [
            ZvIconButton {
                objectName: "gameStartHistory"
                glyph: "history"
                label: "Result history"
                onClicked: holder.openHistory()
            }
        ]
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: bottomBar.top }

        ZvSpinner { anchors.centerIn: parent; size: 32; visible: holder.phase === "loading" }

        ZvLoadError {
            objectName: "gameStartError"
            anchors.fill: parent
            visible: holder.phase === "error"
            error: holder.errorText
            onRetry: holder.load()
        }

        Column {
            objectName: "gameStartEmpty"
            anchors.centerIn: parent
            spacing: 12
            visible: holder.phase === "empty"
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56; height: 56; radius: 28
                color: AppColors.softBg
                Text { anchors.centerIn: parent; text: "inbox"; font.family: "Material Icons Round"; font.pixelSize: 26; color: AppColors.textSecondary }
            }
            Text { text: "No data found"; font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textSecondary }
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
                spacing: 0

                SetupCard {
                    width: column.width
                    Row {
                        spacing: 14
                        width: parent.width
                        Rectangle {
                            width: 48; height: 48; radius: 12
                            color: AppColors.tintBlue
                            Text {
                                anchors.centerIn: parent
                                text: holder.glyph !== "" ? holder.glyph : holder.icon
                                font.family: holder.glyph !== "" ? "Poppins" : "Material Icons Round"
                                font.pixelSize: holder.glyph !== "" ? 22 : 26
                                font.weight: Font.Black
                                color: AppColors.accentBlue
                            }
                        }
                        Column {
                            width: parent.width - 62
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Text {
                                width: parent.width
                                text: holder.displayTitle
                                elide: Text.ElideRight
                                font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold
                                color: AppColors.textPrimary
                            }
                            Text {
                                objectName: "gameStartSummary"
                                width: parent.width
                                text: holder.summary
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.family: "Poppins"; font.pixelSize: 13
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }

                SetupSection { width: column.width; visible: holder.includeRange; title: "Number range" }
                SetupCard {
                    visible: holder.includeRange
                    width: column.width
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

                SetupSection { width: column.width; visible: holder.showQuestions; title: "Questions" }
                SetupCard {
                    visible: holder.showQuestions
                    width: column.width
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

                SetupSection {
                    width: column.width
                    visible: holder.canTime
                    title: "Timer"
                    subtitle: holder.timed ? "The round ends when the time runs out" : "No time limit, take each question at your pace"
                }
                Row {
                    objectName: "gameStartTimerChoice"
                    visible: holder.canTime
                    width: column.width
                    spacing: 6
                    Repeater {
                        model: [{ label: "Untimed", icon: "all_inclusive", timed: false }, { label: "Timed", icon: "timer", timed: true }]
                        WorkoutChoiceButton {
                            required property var modelData
                            objectName: "gameStartTimer" + modelData.label
                            width: (column.width - 6) / 2
                            height: 44
                            selected: holder.timed === modelData.timed
                            Accessible.name: modelData.label
                            onClicked: holder.setTimed(modelData.timed)
                            contentItem: Row {
                                spacing: 6
                                Item { width: Math.max(0, (parent.width - timerLabel.implicitWidth - 26) / 2); height: 1 }
                                Text { text: modelData.icon; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                                Text { id: timerLabel; text: modelData.label; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                            }
                        }
                    }
                }
                Item { width: 1; height: holder.canTime && holder.timed ? 10 : 0 }
                SetupCard {
                    visible: holder.canTime && holder.timed
                    width: column.width
                    Item {
                        width: parent.width
                        height: 48
                        Text { text: "Time limit"; font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                        WorkoutNumberField {
                            objectName: "gameStartMinutes"
                            anchors.centerIn: parent
                            width: 110
                            label: "Minutes"
                            maximumLength: 3
                            value: holder.minutesText
                            onEdited: text => holder.editMinutes(text)
                        }
                    }
                }

                SetupSection { width: column.width; title: "Difficulty" }
                LevelMeter {
                    width: column.width
                    levels: holder.levels
                    selected: holder.difficulty
                    onChosen: level => holder.chooseDifficulty(level)
                }
            }
        }
    }

    Rectangle {
        id: bottomBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 82
        color: AppColors.surface
        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
        ZvPrimaryButton {
            objectName: "gameStartStart"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
            label: "Start"
            glyph: "play_arrow"
            loading: holder.starting
            enabled: holder.phase === "form"
            onTap: {
                forceActiveFocus()
                holder.start()
            }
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
        spacing: 6
        Text { text: stepper.name; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
        Row {
            spacing: 6
            width: stepper.width
            WorkoutChoiceButton {
                objectName: "gameStart" + stepper.name + "Minus"
                width: 40; height: 44
                enabled: stepper.minusEnabled
                Accessible.name: "Decrease " + stepper.name
                onClicked: stepper.step(-1)
                contentItem: Text { text: "remove"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textPrimary; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
            }
            WorkoutNumberField {
                objectName: "gameStart" + stepper.name + "Field"
                width: stepper.width - 92
                height: 44
                label: stepper.name
                value: stepper.value
                onEdited: text => stepper.edited(text)
                // Leaving a field brings the pair inside the level's bounds.
                onActiveFocusChanged: if (!activeFocus) holder.clampRange()
            }
            WorkoutChoiceButton {
                objectName: "gameStart" + stepper.name + "Plus"
                width: 40; height: 44
                enabled: stepper.plusEnabled
                Accessible.name: "Increase " + stepper.name
                onClicked: stepper.step(1)
                contentItem: Text { text: "add"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textPrimary; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
            }
        }
    }
}
