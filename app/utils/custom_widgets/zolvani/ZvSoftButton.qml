import QtQuick
import Zolvani

ZvButtonBase {
    fillColor: AppColors.dark ? AppColors.softBg : "#F4F3F0"
    foreground: AppColors.textPrimary
    loading: false
}
