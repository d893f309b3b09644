import QtQuick
import QtQuick.Controls
import Zolvani

// A filled 52 px button: ink fill, background-coloured label; a faded line
// fill when disabled; a spinner instead of the label while busy.
AbstractButton {
    id: button
    property bool busy: false
    property bool hasAction: true
    signal activated()
    enabled: hasAction && !busy
    implicitHeight: 52
    implicitWidth: 200
    onClicked: button.activated()
    focusPolicy: Qt.TabFocus
    // Enter acts like a click, once however long it is held; Space is the template's.
    TapKeys.onTapped: clicked()
    ZvFocusRing { cornerRadius: 14 }

    background: Rectangle {
        radius: 14
        color: button.enabled ? LoginPalette.ink : LoginPalette.faded(LoginPalette.line, 0.5)
        opacity: button.down ? 0.85 : 1
    }
    contentItem: Item {
        Text {
            anchors.centerIn: parent
            visible: !button.busy
            text: button.text
            font.pixelSize: 16
            font.bold: true
            color: LoginPalette.background
        }
        ZvSpinner {
            anchors.centerIn: parent
            visible: button.busy
            size: 24
            color: LoginPalette.ink
        }
    }
}
