import QtQuick
import Zolvani

// One end of the guest stepper: drawn faint and doing nothing when disabled.
ZvButtonBase {
    property string name
    property color color: "white"
    implicitWidth: 44
    height: 44
    opacity: enabled ? 1 : 0.35
    foreground: color
    fillColor: Qt.rgba(color.r, color.g, color.b, 0.10)
    Accessible.name: name
}
