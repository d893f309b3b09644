import QtQuick
import Zolvani

// Shown only while the parent control has keyboard focus from Tab, so mouse
// users never see it. Its colour is read only while it shows: every control
// has a ring, and reading the theme makes an object for each.
Rectangle {
    property Item control: parent
    property real cornerRadius: 14
    anchors.fill: control
    anchors.margins: -3
    z: 100
    radius: cornerRadius + 3
    color: "transparent"
    border.width: 2
    border.color: visible ? AppColors.accentBlue : "transparent"
    visible: control && control.visualFocus === true
}
