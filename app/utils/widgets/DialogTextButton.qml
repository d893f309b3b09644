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
    TapKeys.onTapped: clicked()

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
