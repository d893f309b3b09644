import QtQuick
import QtQuick.Templates as T
import Zolvani

// A 40 px round tap target around one icon, announced with its label.
T.AbstractButton {
    id: action
    property string label
    property string glyph
    property color tint: AppColors.textSecondary
    property bool busy: false
    width: 40; height: 40
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    background: Rectangle { radius: 20; color: action.hovered || action.pressed ? AppColors.chipBg : "transparent" }
    contentItem: Item {
        ZvSpinner { anchors.centerIn: parent; visible: action.busy; size: 14 }
        Text {
            anchors.centerIn: parent
            visible: !action.busy
            text: action.glyph
            font.family: "Material Icons Round"; font.pixelSize: 20
            color: action.tint
        }
    }
    TapKeys.onTapped: clicked()
    ZvFocusRing { cornerRadius: 20 }
}
