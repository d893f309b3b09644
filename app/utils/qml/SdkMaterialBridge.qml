import QtQuick
import Zolvani

// Mirrors the theme in effect into the palette of the stock controls (tool
// tips, menus, text fields of Qt Quick Controls), so that they show the
// product's colours in both themes. Wraps the whole content.
Item {
    id: bridge
    objectName: "sdkMaterialBridge"
    default property alias content: holder.data

    palette.window: bridge.AppColors.surface
    palette.windowText: bridge.AppColors.textPrimary
    palette.base: bridge.AppColors.containerColor
    palette.alternateBase: bridge.AppColors.softBg
    palette.text: bridge.AppColors.textPrimary
    // No placeholderText here: Qt 6.4 at times refuses that newer palette
    // role while several QML files load at once ("not available due to
    // component versioning"), and the whole root then fails to load.
    palette.button: bridge.AppColors.containerColor
    palette.buttonText: bridge.AppColors.textPrimary
    palette.highlight: "#FFD400"
    palette.highlightedText: "#16140F"
    // The tip stands out of the page in the opposite colours.
    palette.toolTipBase: bridge.AppColors.textPrimary
    palette.toolTipText: bridge.AppColors.surface
    palette.link: bridge.AppColors.dark ? "#FFD400" : "#8A6420"

    Item {
        id: holder
        anchors.fill: parent
    }
}
