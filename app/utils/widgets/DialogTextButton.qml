import QtQuick
import QtQuick.Templates as T
import Zolvani

// A text button of a dialog: label only, a faint highlight when pressed.
// Tab reaches it and shows its focus; Enter, Return and Space press it. A
// held key's repeats do not: the key that opened a dialog is not its answer.
T.AbstractButton {
    id: button
    property color color: AppTheme.data.textButtonForeground

    implicitWidth: Math.max(64, label.implicitWidth + 24)
    implicitHeight: 40
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text
    Keys.onReturnPressed: event => { if (!event.isAutoRepeat) clicked() }
    Keys.onEnterPressed: event => { if (!event.isAutoRepeat) clicked() }
    // Space clicks on release: its repeats are swallowed both ways.
    Keys.onSpacePressed: event => event.accepted = event.isAutoRepeat
    Keys.onReleased: event => event.accepted = event.isAutoRepeat && event.key === Qt.Key_Space

    background: Rectangle {
        radius: height / 2
        color: button.pressed ? button.AppTheme.data.splashColor : "transparent"
    }

    contentItem: Text {
        id: label
        text: button.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: button.color
        font.family: button.AppTheme.data.fontFamily
        font.pixelSize: button.AppTheme.data.textTheme.labelLarge.pixelSize * button.AppTheme.textScale
        font.weight: button.AppTheme.data.textTheme.labelLarge.weight
    }

    ZvFocusRing { cornerRadius: button.height / 2 - 3 }
}
