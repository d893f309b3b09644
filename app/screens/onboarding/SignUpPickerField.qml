import QtQuick
import QtQuick.Controls
import Zolvani

// A label over an underlined row with the chosen value (or the hint) and a
// drop-down arrow; faded when it cannot be tapped.
AbstractButton {
    id: picker
    property string label
    property string hint
    property string value: ""
    implicitHeight: column.implicitHeight
    opacity: enabled ? 1 : 0.45
    contentItem: Column {
        id: column
        spacing: 4
        Text { text: picker.label; font.pixelSize: 13; font.bold: true; color: LoginPalette.mutedInk }
        Item {
            width: picker.width
            height: 40
            Text {
                anchors.left: parent.left
                anchors.right: arrow.left
                anchors.verticalCenter: parent.verticalCenter
                text: picker.value !== "" ? picker.value : picker.hint
                textFormat: Text.PlainText
                color: picker.value !== "" ? LoginPalette.ink : LoginPalette.mutedInk
                font.pixelSize: 16
                elide: Text.ElideRight
            }
            Text {
                id: arrow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "▾"
                font.pixelSize: 18
                color: LoginPalette.mutedInk
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: picker.value !== "" ? LoginPalette.accent : LoginPalette.line
            }
        }
    }
}
