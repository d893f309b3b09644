import QtQuick
import QtQuick.Templates as T
import Zolvani

// One end of the guest stepper: a 32 px circle in a 44 px tap area, drawn
// faint and doing nothing when disabled.
T.AbstractButton {
    id: button
    property string name
    property string glyph
    property color color: "white"
    signal tap()
    implicitWidth: 44
    implicitHeight: 44
    opacity: enabled ? 1 : 0.35
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: name
    TapKeys.onTapped: clicked()
    onClicked: tap()
    background: Item {
        Rectangle {
            anchors.centerIn: parent
            width: 32; height: 32; radius: 16
            color: Qt.rgba(button.color.r, button.color.g, button.color.b, button.pressed ? 0.18 : 0.10)
        }
    }
    contentItem: Text {
        text: button.glyph
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Material Icons Round"; font.pixelSize: 18
        color: button.color
    }
    ZvFocusRing { cornerRadius: 16; anchors.margins: 3 }
}
