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
    Keys.onEscapePressed: AppRouter.maybePop()
    // The keyboard comes to the page whenever it is shown, so Tab and Escape work at once.
    C.StackView.onActivated: screen.forceActiveFocus()

    CustomizableState {
        id: holder
        objectName: "customizableState"
    }

    function pick(title, options, current, onPicked) {
        ZvSheets.showPicker(screen, function(option) { return option }, options, current, title, {},
                            function(option) { if (option !== undefined) onPicked(option) })
    }

    ZvAppHeader {
        id: header
        width: parent.width
        title: "Custom workout"
        subtitle: "Your topics, your pace"
        onBack: AppRouter.maybePop()
        actions: [
            ZvIconButton {
                objectName: "customizableHistory"
                glyph: "history"
                label: "Result history"
                onClicked: holder.openHistory()
            }
        ]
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

            SetupSection {
                width: column.width
                first: true
                title: "Operations"
                subtitle: holder.hint
                WorkoutChoiceButton {
                    objectName: "customizableToggleAll"
                    width: toggleText.implicitWidth + 16
                    height: 30
                    fill: "transparent"
                    edge: "transparent"
                    Accessible.name: holder.toggleAllLabel
                    onClicked: holder.toggleAll()
                    contentItem: Text {
                        id: toggleText
                        text: holder.toggleAllLabel
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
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

            SetupSection { width: column.width; title: "Play by" }
            Row {
                objectName: "customizablePlayBy"
                width: column.width
                spacing: 6
                Repeater {
                    model: [{ mode: "Time", label: "Time", icon: "timer" }, { mode: "Number of questions", label: "Questions", icon: "format_list_numbered" }]
                    WorkoutChoiceButton {
                        required property var modelData
                        objectName: "customizableMode" + modelData.label
                        width: (column.width - 6) / 2
                        height: 44
                        selected: holder.mode === modelData.mode
                        Accessible.name: modelData.label
                        onClicked: holder.setMode(modelData.mode)
                        contentItem: Row {
                            spacing: 6
                            Item { width: Math.max(0, (parent.width - modeLabel.implicitWidth - 26) / 2); height: 1 }
                            Text { text: modelData.icon; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                            Text { id: modeLabel; text: modelData.label; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                        }
                    }
                }
            }
            Item { width: 1; height: 12 }
            ZvListCard {
                width: column.width
                ZvListRow {
                    objectName: "customizableDifficulty"
                    glyph: "signal_cellular_alt"
                    title: "Difficulty"
                    subtitle: holder.difficulty
                    onTap: screen.pick("Difficulty", holder.difficultyOptions, holder.difficulty, v => holder.setDifficulty(v))
                }
                ZvListRow {
                    objectName: "customizableAmount"
                    isLast: true
                    glyph: holder.mode === "Time" ? "timer" : "format_list_numbered"
                    title: holder.mode === "Time" ? "Time" : "Number of questions"
                    subtitle: holder.mode === "Time" ? holder.minutes + " min" : holder.questions
                    onTap: holder.mode === "Time"
                           ? screen.pick("Time (minutes)", holder.timeOptions, holder.minutes, v => holder.setMinutes(v))
                           : screen.pick("Number of questions", holder.questionOptions, holder.questions, v => holder.setQuestions(v))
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
            objectName: "customizableStart"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
            label: "Start"
            glyph: "play_arrow"
            loading: holder.starting
            onTap: holder.start()
        }
    }
}
