import QtQuick
import QtQuick.Templates as T
import Zolvani

// A pressable face of the set-up screens (a tile, a segment, a stepper
// button): Tab reaches it with a visible ring, Enter and Space press it, and
// a selected one says so to assistive technology.
T.AbstractButton {
    id: button
    property bool selected: false
    property real radius: 12
    property color fill: selected ? AppColors.tintBlue : AppColors.containerColor
    property color edge: selected ? AppColors.accentBlue : AppColors.containerBorderColor
    property real edgeWidth: selected ? 1.5 : 1
    focusPolicy: Qt.TabFocus
    checkable: false
    checked: selected
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: selected
    Keys.onReturnPressed: event => { if (!event.isAutoRepeat) clicked() }
    Keys.onEnterPressed: event => { if (!event.isAutoRepeat) clicked() }
    opacity: enabled ? 1 : 0.35
    scale: pressed ? 0.96 : 1
    Behavior on scale { NumberAnimation { duration: 120 } }
    background: Rectangle {
        radius: button.radius
        color: button.fill
        border.width: button.edgeWidth
        border.color: button.edge
        Behavior on color { ColorAnimation { duration: 180 } }
        Behavior on border.color { ColorAnimation { duration: 180 } }
    }
    ZvFocusRing { cornerRadius: button.radius }
}
