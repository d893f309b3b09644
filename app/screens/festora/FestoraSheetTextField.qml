import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// A one-line field of the ceremony sheets; Return runs `next`.
C.TextField {
    id: field
    signal next()
    leftPadding: 14; rightPadding: 14
    topPadding: 13; bottomPadding: 13
    font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.DemiBold
    color: AppColors.textPrimary
    placeholderTextColor: AppColors.textTertiary
    selectByMouse: true
    Accessible.name: placeholderText
    Keys.onReturnPressed: field.next()
    Keys.onEnterPressed: field.next()
    background: Rectangle {
        radius: 12
        color: AppColors.dark ? "#2A2A2E" : "#F4F3F0"
        border.width: field.activeFocus ? 2 : (AppColors.dark ? 1 : 0)
        border.color: field.activeFocus ? AppColors.textPrimary : "#1FFFFFFF"
    }
}
