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
    Keys.onEscapePressed: AppRouter.maybePop()
    // The keyboard comes to the page whenever it is shown, so Tab and Escape work at once.
    C.StackView.onActivated: screen.forceActiveFocus()

    GameSettingsState {
        id: holder
        objectName: "gameSettingsState"
    }

    ZvAppHeader {
        id: header
        width: parent.width
        title: "Workout settings"
        subtitle: "Defaults for Speed Maths"
        onBack: AppRouter.maybePop()
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: bottomBar.top }

        ZvSpinner { anchors.centerIn: parent; size: 32; visible: holder.phase === "loading" }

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

                SetupSection {
                    width: column.width
                    first: true
                    title: "Difficulty"
                    subtitle: "Every topic opens at this level. You can still change it before a round."
                }
                LevelMeter {
                    width: column.width
                    levels: holder.difficulties
                    selected: holder.difficulty
                    onChosen: level => holder.chooseDifficulty(level)
                }

                SetupSection { width: column.width; title: "Questions per round" }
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
                            contentItem: Text {
                                text: modelData
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.DemiBold
                                color: AppColors.textPrimary
                            }
                        }
                    }
                }

                SetupSection {
                    width: column.width
                    visible: holder.includeRange
                    title: "Number range"
                    subtitle: "Set from the difficulty. Edit it to narrow the numbers."
                }
                SetupCard {
                    width: column.width
                    visible: holder.includeRange
                    Row {
                        width: parent.width
                        spacing: 12
                        Repeater {
                            model: ["Min", "Max"]
                            Column {
                                required property string modelData
                                width: (parent.width - 12) / 2
                                spacing: 6
                                Text { text: modelData; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                                WorkoutNumberField {
                                    objectName: "gameSettings" + modelData
                                    width: parent.width
                                    label: modelData
                                    // Checked on Update, so nothing typed is filtered here.
                                    digitsOnly: false
                                    value: modelData === "Min" ? holder.minText : holder.maxText
                                    onEdited: text => modelData === "Min" ? holder.setMinText(text) : holder.setMaxText(text)
                                    onAccepted: holder.update()
                                }
                            }
                        }
                    }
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
            objectName: "gameSettingsUpdate"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
            label: "Update settings"
            loading: holder.updating
            enabled: holder.phase === "form"
            onTap: holder.update()
        }
    }
}
