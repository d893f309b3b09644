import QtQuick
import QtQuick.Templates as T
import Zolvani

// A stepper key of the difficulty meter; disabled, it is drawn faint.
T.AbstractButton {
    id: key
    property string glyph
    property string label
    width: 36; height: 40
    focusPolicy: Qt.StrongFocus
    opacity: enabled ? 1 : 0.35
    Accessible.role: Accessible.Button
    Accessible.name: label
    TapKeys.onTapped: clicked()
    background: Rectangle { radius: 10; color: WorkoutColors.surface2 }
    contentItem: Text {
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: key.glyph
        font.family: "Material Icons Round"; font.pixelSize: 18
        color: AppColors.textPrimary
    }
    ZvFocusRing { cornerRadius: 10 }
}
