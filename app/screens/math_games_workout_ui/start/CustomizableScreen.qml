import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// A mixed workout of the student's own: operations, a level, and a time or
// a question count.
Rectangle {
    id: screen
    objectName: "customizableScreen"
    readonly property alias customState: holder
    color: AppColors.surface
    focus: true
    // The keyboard comes to the page whenever it is shown, so Tab and Escape work at once.
    C.StackView.onActivated: {
        holder.pageShown()
        screen.forceActiveFocus()
    }

    CustomizableState {
        id: holder
        objectName: "customizableState"
    }

    CommonAppBar {
        id: header
        title: "Custom workout"
        subtitle: "Your topics, your pace"
        ZvIconButton {
            objectName: "customizableHistory"
            glyph: "history"
            label: "Result history"
            onClicked: holder.openHistory()
        }
    }

    Flickable {
        id: form
        objectName: "customizableForm"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: bottomBar.top }
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {}

        Column {
            id: column
            width: Math.min(form.width - 32, 640)
            x: (form.width - width) / 2
            y: 16

            Item {
                width: column.width
                height: operationsTitle.implicitHeight
                WorkoutSectionTitle {
                    id: operationsTitle
                    width: parent.width - toggleAll.width - 8
                    topGap: 0
                    title: "Operations"
                    subtitle: holder.hint
                }
                WorkoutPressScale {
                    id: toggleAll
                    objectName: "customizableToggleAll"
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 10
                    cornerRadius: 8
                    Accessible.name: holder.toggleAllLabel
                    onTap: holder.toggleAll()
                    Text {
                        padding: 4
                        text: holder.toggleAllLabel
                        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                        color: AppColors.accentBlue
                    }
                }
            }
            Grid {
                objectName: "customizableOperations"
                columns: 2
                spacing: 8
                width: column.width
                Repeater {
                    model: holder.operations
                    OperationTile {
                        required property var modelData
                        objectName: "operationTile" + modelData.name.replace(" ", "")
                        width: (column.width - 8) / 2
                        height: 60
                        label: modelData.label
                        glyph: modelData.glyph
                        selected: modelData.selected
                        onClicked: holder.toggleOperation(modelData.name)
                    }
                }
            }

            WorkoutSectionTitle { title: "Play by" }
            WorkoutSegmented {
                objectName: "customizablePlayBy"
                width: column.width
                options: holder.modes
                labelOf: function(mode) { return mode === "Time" ? "Time" : "Questions" }
                iconOf: function(mode) { return mode === "Time" ? "timer" : "format_list_numbered" }
                selected: holder.mode
                onChosen: mode => holder.setMode(mode)
            }
            Item { width: 1; height: 12 }
            ZvListCard {
                width: column.width
                SettingsDropdownTile {
                    objectName: "customizableDifficulty"
                    width: parent.width
                    label: "Difficulty"
                    value: holder.difficulty
                    onTap: WorkoutSheets.picker(screen, "Difficulty", holder.difficultyOptions, holder.difficulty,
                                                level => holder.setDifficulty(level))
                }
                SettingsDropdownTile {
                    objectName: "customizableAmount"
                    width: parent.width
                    isLast: true
                    label: holder.mode === "Time" ? "Time" : "Number of questions"
                    value: holder.mode === "Time" ? holder.minutes + " min" : holder.questions
                    onTap: holder.mode === "Time"
                           ? WorkoutSheets.picker(screen, "Time (minutes)", holder.timeOptions, holder.minutes,
                                                  minutes => holder.setMinutes(minutes))
                           : WorkoutSheets.picker(screen, "Number of questions", holder.questionOptions, holder.questions,
                                                  count => holder.setQuestions(count))
                }
            }
        }
    }

    CommonBottomNavButton {
        id: bottomBar
        objectName: "customizableStart"
        anchors.bottom: parent.bottom
        label: "Start"
        icon: "play_arrow"
        isLoading: holder.starting
        tapAction: function() { holder.start() }
    }
}
