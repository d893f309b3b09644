import QtQuick
import Zolvani

// The AI test page's accent colours for the theme in use; each element
// that paints with them holds one.
QtObject {
    readonly property color accent: AppColors.dark ? "#FFD400" : "#8A6420"
    readonly property color accentLine: AppColors.dark ? "#FFD400" : "#E8A500"
    readonly property color accentTint: AppColors.dark ? AppColors.withOpacity("#FFD400", 0.14) : "#FFF7E0"
    // The score's text and bar colours by its band ("good", "fair", "poor").
    function scoreText(band) {
        return band === "good" ? (AppColors.dark ? "#4FD08A" : "#1E9E5A")
             : band === "fair" ? AppColors.accentText("#8A6420") : "#E5484D"
    }
    function scoreBar(band) {
        return band === "good" ? (AppColors.dark ? "#4FD08A" : "#1E9E5A") : band === "fair" ? "#E8A500" : "#E5484D"
    }
}
