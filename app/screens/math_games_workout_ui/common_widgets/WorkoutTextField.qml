import QtQuick
import QtQuick.Templates as T
import Zolvani

// A text field of the workout forms: outlined, filled, dense, its label
// floating above once it holds text or focus.
T.TextField {
    id: field
    property string label
    readonly property bool floating: activeFocus || text !== ""
    implicitWidth: 200
    implicitHeight: 58
    leftPadding: 14; rightPadding: 14
    topPadding: 24; bottomPadding: 6
    font.family: "Poppins"; font.pixelSize: 15
    color: AppColors.textPrimary
    selectionColor: AppColors.withOpacity(AppColors.accentBlue, 0.3)
    selectByMouse: true
    verticalAlignment: TextInput.AlignVCenter
    Accessible.name: label
    background: Rectangle {
        radius: 12
        color: AppColors.card
        border.width: field.activeFocus ? 1.5 : 1
        border.color: field.activeFocus ? AppColors.textPrimary : (AppColors.dark ? "#1FFFFFFF" : "#1F16140F")
        opacity: field.enabled ? 1 : 0.5
        Text {
            x: 14
            y: field.floating ? 2 : (parent.height - height) / 2
            text: field.label
            textFormat: Text.PlainText
            font.family: "Poppins"; font.pixelSize: field.floating ? 15 : 13
            color: AppColors.textSecondary
        }
    }
}
