import QtQuick
import Zolvani

ZvButtonBase {
    background: AppColors.dark ? AppColors.softBg : "#F4F3F0"
    foreground: AppColors.textPrimary
    loading: false
}
