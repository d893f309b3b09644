import QtQuick
import Zolvani

// The speed-maths home: its one page is the topic list.
Rectangle {
    id: screen
    objectName: "mathGamesHomeScreen"
    color: AppColors.surface

    CommonAppBar {
        id: header
        width: parent.width
        title: "Speed Maths"
        ZvIconButton {
            objectName: "mathHomePerformance"
            glyph: "insights"
            label: "Performance"
            onTap: MathGamesHome.openPerformance()
        }
        ZvIconButton {
            objectName: "mathHomeSettings"
            glyph: "settings"
            label: "Settings"
            onTap: MathGamesHome.openSettings()
        }
    }

    GameCategoryListScreen {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        focus: true
    }
}
