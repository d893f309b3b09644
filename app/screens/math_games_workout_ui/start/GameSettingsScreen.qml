import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The student's workout defaults: the level every topic opens at, the
// questions per round and, when the settings have one, the number range.
Rectangle {
    id: screen
    objectName: "gameSettingsScreen"
    readonly property alias settingsState: holder
    color: AppColors.surface
    focus: true
    // The keyboard comes to the page whenever it is shown, so Tab and Escape work at once.
    C.StackView.onActivated: screen.forceActiveFocus()

    GameSettingsState {
        id: holder
        objectName: "gameSettingsState"
    }

    CommonAppBar {
        id: header
        title: "Workout settings"
        subtitle: "Defaults for Speed Maths"
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: bottomBar.top }

        WorkoutLoader { anchors.fill: parent; visible: holder.phase === "loading" }

        ZvLoadError {
            objectName: "gameSettingsError"
            anchors.fill: parent
            visible: holder.phase === "error"
            error: holder.errorText
            onRetry: holder.load()
        }

        Flickable {
            id: form
            objectName: "gameSettingsForm"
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

                WorkoutSectionTitle {
                    topGap: 0
                    title: "Difficulty"
                    subtitle: "Every topic opens at this level. You can still change it before a round."
                }
                WorkoutDifficultyMeter {
                    width: column.width
                    levels: holder.difficulties
                    selected: holder.difficulty
                    tone: WorkoutColors.tone(AppColors.tintBlue, AppColors.accentBlue)
                    onChosen: level => holder.chooseDifficulty(level)
                }

                WorkoutSectionTitle { title: "Questions per round" }
                Flow {
                    objectName: "gameSettingsCounts"
                    width: column.width
                    spacing: 8
                    Repeater {
                        model: holder.questionChoices
                        WorkoutChoiceButton {
                            required property int modelData
                            objectName: "gameSettingsCount" + modelData
                            width: 58; height: 44
                            selected: holder.questionCount === modelData
                            Accessible.name: modelData + " questions"
                            onClicked: holder.chooseQuestionCount(modelData)
                            Text {
                                anchors.centerIn: parent
                                text: modelData
                                font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.DemiBold
                                color: AppColors.textPrimary
                            }
                        }
                    }
                }

                WorkoutSectionTitle {
                    visible: holder.includeRange
                    title: "Number range"
                    subtitle: "Set from the difficulty. Edit it to narrow the numbers."
                }
                WorkoutCard {
                    width: column.width
                    visible: holder.includeRange
                    implicitHeight: 58 + 2 * insets
                    Row {
                        width: parent.width
                        spacing: 12
                        Repeater {
                            model: ["Min", "Max"]
                            WorkoutTextField {
                                required property string modelData
                                objectName: "gameSettings" + modelData
                                width: (parent.width - 12) / 2
                                label: modelData
                                horizontalAlignment: TextInput.AlignHCenter
                                // Checked on Update, so nothing typed is filtered here.
                                inputMethodHints: Qt.ImhDigitsOnly
                                text: modelData === "Min" ? holder.minText : holder.maxText
                                onTextEdited: modelData === "Min" ? holder.setMinText(text) : holder.setMaxText(text)
                                // A held Return sends once.
                                TapKeys.enabled: true
                                onAccepted: holder.update()
                            }
                        }
                    }
                }
            }
        }
    }

    CommonBottomNavButton {
        id: bottomBar
        objectName: "gameSettingsUpdate"
        anchors.bottom: parent.bottom
        label: "Update settings"
        isLoading: holder.updating
        tapAction: function() { holder.update() }
    }
}
