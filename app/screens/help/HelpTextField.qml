import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// A one-line field of the ticket sheets.
C.TextField {
    id: field
    padding: 12
    font.family: "Poppins"; font.pixelSize: 14
    color: AppColors.textPrimary
    placeholderTextColor: AppColors.textTertiary
    selectByMouse: true
    Accessible.name: placeholderText
    background: Rectangle {
        radius: 12
        color: AppColors.softBg
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? AppColors.accentBlue : AppColors.borderLight
    }
}
