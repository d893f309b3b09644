import QtQuick
import Zolvani

// Always 50 px: no compact form, no loading state.
ZvButtonBase {
    fillColor: AppColors.containerColor
    foreground: AppColors.textPrimary
    hasBorder: true
    borderColor: AppColors.dark ? "#1FFFFFFF" : "#1F16140F"
    loading: false
    compact: false
}
