import QtQuick
import QtQuick.Templates as T
import Zolvani

// The answer entry of the math games: a keypad or the question's options,
// switched at any time, both driven by the keyboard too. The owner hands the
// answer and the options in and hears every key through the signals.
FocusScope {
    id: input
    objectName: "answerInput"
    property string answer
    property var options: []
    signal numberTap(string key)
    signal optionSelected(string text)
    signal next()
    signal skip()
    signal deleteLast(int lastInputType)
    readonly property alias inputState: holder

    implicitHeight: column.implicitHeight
    focus: true
    Component.onCompleted: forceActiveFocus()

    AnswerInputState {
        id: holder
        answer: input.answer
        options: input.options
        onNumberTapped: key => input.numberTap(key)
        onOptionSelected: text => input.optionSelected(text)
        onNextRequested: input.next()
        onSkipRequested: input.skip()
        onDeleteRequested: type => input.deleteLast(type)
    }

    Keys.onPressed: event => { event.accepted = holder.handleKey(event.key, event.text, event.isAutoRepeat) }

    // A sheet that closed leaves the keyboard with the window itself: the
    // answer takes it back, however the sheet was closed.
    Connections {
        target: input.Window.window
        function onActiveFocusItemChanged() {
            const w = input.Window.window
            if (input.visible && w && (w.activeFocusItem === null || w.activeFocusItem === w.contentItem))
                Qt.callLater(() => { if (input && input.visible) input.forceActiveFocus() })
        }
    }

    component Key: T.AbstractButton {
        id: key
        property string face
        property string glyph
        property color fill: AppColors.softBg
        property color ink: AppColors.textPrimary
        property color edge: "transparent"
        property string tip
        // The digits are typed; the mode and action keys are also reached by Tab.
        property bool tabStop: false
        implicitHeight: 56
        opacity: enabled ? 1 : 0.35
        focusPolicy: tabStop ? Qt.TabFocus : Qt.NoFocus
        // A held Enter presses a focused key once: a held Enter on Skip would
        // otherwise skip the rest of the round.
        TapKeys.onTapped: clicked()
        Accessible.role: Accessible.Button
        Accessible.name: text
        background: Rectangle {
            radius: 14
            color: key.pressed ? Qt.darker(key.fill, 1.08) : key.fill
            border.width: key.edge.a > 0 ? 1.5 : 0
            border.color: key.edge
        }
        contentItem: Text {
            text: key.glyph !== "" ? key.glyph : key.face
            font.family: key.glyph !== "" ? "Material Icons Round" : "Poppins"
            font.pixelSize: key.glyph !== "" ? 24 : (key.face.length === 1 ? 22 : 14)
            font.weight: Font.Bold
            color: key.ink
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        ZvFocusRing { cornerRadius: 14 }
    }

    Column {
        id: column
        width: parent.width
        spacing: 10

        Rectangle {
            objectName: "answerModeSwitch"
            width: parent.width
            height: 40
            radius: 12
            color: AppColors.softBg
            Row {
                anchors.fill: parent
                anchors.margins: 3
                Repeater {
                    model: [{ label: "Keypad", glyph: "dialpad", keypad: true },
                            { label: "Options", glyph: "checklist", keypad: false }]
                    T.AbstractButton {
                        required property var modelData
                        objectName: "answerMode" + modelData.label
                        width: (parent.width) / 2
                        height: parent.height
                        focusPolicy: Qt.TabFocus
                        TapKeys.onTapped: clicked()
                        readonly property bool chosen: holder.keypadMode === modelData.keypad
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        onClicked: holder.keypadMode = modelData.keypad
                        background: Rectangle {
                            radius: 10
                            color: parent.chosen ? (AppColors.dark ? "#1C1C1F" : "white") : "transparent"
                        }
                        ZvFocusRing { cornerRadius: 10 }
                        contentItem: Row {
                            spacing: 6
                            Item { width: Math.max(0, (parent.width - icon.implicitWidth - word.implicitWidth - 6) / 2); height: 1 }
                            Text {
                                id: icon
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData.glyph
                                font.family: "Material Icons Round"; font.pixelSize: 18
                                color: chosen ? "#E8A500" : AppColors.textSecondary
                            }
                            Text {
                                id: word
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData.label
                                textFormat: Text.PlainText
                                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                                color: AppColors.textPrimary
                            }
                        }
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: holder.keypadMode ? keypad.implicitHeight : grid.implicitHeight
            Behavior on height { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 250 } }

            Column {
                id: keypad
                objectName: "answerKeypad"
                width: parent.width
                opacity: holder.keypadMode ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 250 } }
                Repeater {
                    model: [["1", "2", "3"], ["4", "5", "6"], ["7", "8", "9"], ["-", "0", "."]]
                    Row {
                        required property var modelData
                        width: keypad.width
                        Repeater {
                            model: parent.modelData
                            Item {
                                required property string modelData
                                width: keypad.width / 3
                                height: 64
                                Key {
                                    objectName: "answerKey" + parent.modelData
                                    anchors.fill: parent
                                    anchors.margins: 4
                                    face: parent.modelData
                                    text: parent.modelData === "." ? "Decimal point" : parent.modelData === "-" ? "Minus" : parent.modelData
                                    enabled: parent.modelData !== "-" || holder.minusEnabled
                                    onClicked: holder.tapKey(parent.modelData)
                                }
                            }
                        }
                    }
                }
            }

            Grid {
                id: grid
                objectName: "answerOptions"
                width: parent.width
                columns: holder.optionColumns(input.width, holder.options.length)
                spacing: 8
                opacity: holder.keypadMode ? 0 : 1
                visible: opacity > 0
                Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 250 } }
                Repeater {
                    model: holder.options
                    T.AbstractButton {
                        id: tile
                        required property string modelData
                        required property int index
                        objectName: "answerOption" + (index + 1)
                        readonly property bool chosen: holder.isSelected(holder.answer, modelData)
                        width: (grid.width - (grid.columns - 1) * grid.spacing) / grid.columns
                        height: 72
                        focusPolicy: Qt.NoFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData
                        onClicked: holder.selectOption(index)
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        background: Rectangle {
                            radius: 14
                            color: tile.chosen ? (AppColors.dark ? "#3A3013" : "#FFF4D1") : AppColors.card
                            border.width: 1.5
                            border.color: tile.chosen ? AppColors.textPrimary : AppColors.borderLight
                            Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 180 } }
                        }
                        contentItem: Text {
                            text: tile.modelData
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold
                            color: AppColors.textPrimary
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        Text {
                            x: 10; y: 6
                            text: tile.index + 1
                            font.family: "Poppins"; font.pixelSize: 11
                            color: AppColors.textSecondary
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }

        Row {
            width: parent.width
            Item {
                width: parent.width / 3; height: 64
                Key {
                    objectName: "answerKeyDelete"
                    tabStop: true
                    anchors.fill: parent; anchors.margins: 4
                    glyph: "backspace"; text: "Delete"
                    ink: WorkoutColors.red
                    fill: Qt.rgba(0.898, 0.282, 0.302, AppColors.dark ? 0.2 : 0.12)
                    T.ToolTip.visible: hovered; T.ToolTip.text: "Delete (Backspace)"
                    onClicked: holder.tapDelete()
                }
            }
            Item {
                width: parent.width / 3; height: 64
                Key {
                    objectName: "answerKeySkip"
                    tabStop: true
                    anchors.fill: parent; anchors.margins: 4
                    face: "Skip"; text: "Skip question"
                    ink: AppColors.textSecondary; fill: AppColors.card; edge: AppColors.borderLight
                    onClicked: holder.tapSkip()
                }
            }
            Item {
                width: parent.width / 3; height: 64
                Key {
                    objectName: "answerKeyNext"
                    tabStop: true
                    anchors.fill: parent; anchors.margins: 4
                    glyph: "arrow_forward"; text: "Next"
                    ink: AppColors.dark ? "#16140F" : "white"
                    fill: AppColors.dark ? "#F5F3EE" : "#16140F"
                    onClicked: holder.tapNext()
                }
            }
        }
    }
}
