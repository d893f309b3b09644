import QtQuick
import Zolvani

// The lettered answer options of a multiple-choice question, each coloured
// by its state. Single choice: `selected` is one index (or null). The list
// keeps nothing: a tap is reported through `select`, and the caller sets
// `selected`. `optionContent` is loaded once per option; its root gets the
// index in `optionIndex` when it has such a property.
Column {
    id: list
    property int count: 0
    property Component optionContent
    property var selected: null
    property var correctIndex: null
    // "instant", "never" or "review"
    property string feedback: "never"
    // Whether the caller takes picks (the select handler is set).
    property bool selectable: false
    property bool locked: false
    property string correctLabel: "Correct"
    property string yourAnswerLabel: "Your answer"
    signal select(int index)

    readonly property bool tappable: ZvQuestionOptionKit.tappable(selectable, locked, feedback, selected)
    width: parent ? parent.width : 360
    spacing: 10
    Accessible.role: Accessible.Grouping
    Accessible.name: "Options"

    Repeater {
        model: list.count
        ZvQuestionOption {
            id: option
            objectName: "zvQuestionOption"
            width: list.width
            optionKey: ZvQuestionOptionKit.optionKey(index)
            state_: ZvQuestionOptionKit.stateOf(index, list.selected, list.correctIndex, list.feedback)
            tag: ZvQuestionOptionKit.tagOf(state_, list.correctLabel, list.yourAnswerLabel)
            tappable: list.tappable
            onTap: list.select(index)
            content: list.optionContent
            contentIndex: index
        }
    }
}
