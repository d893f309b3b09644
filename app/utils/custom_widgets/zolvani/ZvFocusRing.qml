import QtQuick
import Zolvani

// Shown only while the parent control has keyboard focus from Tab, so mouse
// users never see it.
Rectangle {
    property Item control: parent
    property real cornerRadius: 14
    anchors.fill: control
    anchors.margins: -3
    z: 100
    radius: cornerRadius + 3
    color: "transparent"
    border.width: 2
    border.color: AppColors.accentBlue
    visible: control && control.visualFocus === true
}
