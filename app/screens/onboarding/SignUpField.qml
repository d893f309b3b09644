import QtQuick
import QtQuick.Controls
import Zolvani

// A labelled, underlined single-line input with its error (red) or note
// below. The error shows only once the flow says the input was left.
Column {
    id: field
    property string label
    property alias text: input.text
    property alias placeholder: input.placeholderText
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints
    property alias maximumLength: input.maximumLength
    property alias input: input
    property string prefix: ""
    property string error: ""
    property string note: ""
    property Item trailing: null
    signal accepted()
    signal inputLeft()
    spacing: 4

    Text { text: field.label; font.pixelSize: 13; font.bold: true; color: LoginPalette.mutedInk }
    Item {
        width: field.width
        height: 44
        Text {
            id: prefixText
            visible: field.prefix !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: field.prefix
            font.pixelSize: 17
            color: LoginPalette.ink
        }
        TextField {
            id: input
            anchors.left: prefixText.visible ? prefixText.right : parent.left
            anchors.right: parent.right
            anchors.rightMargin: field.trailing ? 40 : 0
            anchors.verticalCenter: parent.verticalCenter
            color: LoginPalette.ink
            placeholderTextColor: LoginPalette.mutedInk
            selectionColor: LoginPalette.accent
            font.pixelSize: 17
            leftPadding: prefixText.visible ? 4 : 0
            background: Item {}
            // A held Return sends once.
            TapKeys.enabled: true
            onAccepted: field.accepted()
            onActiveFocusChanged: if (!activeFocus) field.inputLeft()
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: input.activeFocus ? 2 : 1
            color: field.error !== "" ? "#E5484D" : input.activeFocus ? LoginPalette.accent : LoginPalette.line
        }
    }
    Text {
        objectName: field.objectName + "_message"
        width: field.width
        visible: text !== ""
        text: field.error !== "" ? field.error : field.note
        color: field.error !== "" ? "#E5484D" : LoginPalette.mutedInk
        font.pixelSize: 12
        wrapMode: Text.WordWrap
    }
}
