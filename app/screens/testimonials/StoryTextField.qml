import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// A field of the story form; Return runs `next`. Its border takes the
// form's accent while it has the keyboard.
C.TextField {
    id: field
    property color accent
    signal next()
    leftPadding: 14; rightPadding: 14
    topPadding: 12; bottomPadding: 12
    font.family: "Poppins"; font.pixelSize: 14.5 * AppTheme.textScale
    color: AppColors.textPrimary
    placeholderTextColor: AppColors.textTertiary
    selectByMouse: true
    Accessible.name: placeholderText
    Keys.onReturnPressed: field.next()
    Keys.onEnterPressed: field.next()
    background: Rectangle {
        radius: 12
        color: AppColors.dark ? "#2A2A2E" : "#F4F3F0"
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? field.accent : (AppColors.dark ? "#1FFFFFFF" : "#1F16140F")
    }
}
