import QtQuick
import Zolvani

// The home tab's section band: the page surface with a soft wash of the
// selected tile's accent fading down into it; a change of tile fades the
// wash over 250 ms.
Rectangle {
    id: band
    objectName: "sectionBarBand"
    property int selectedTile: -1
    default property alias content: holder.data
    color: AppColors.surface

    readonly property var accents: ["#FFD400", "#C2552A", "#2E6BCB", "#1B8680"]
    readonly property real alpha: AppColors.dark ? 0.12 : (selectedTile === 0 ? 0.21 : 0.14)
    function tint(strength) {
        const accent = accents[selectedTile]
        if (accent === undefined) return AppColors.surface
        const c = Qt.color(accent)
        return Qt.tint(AppColors.surface, Qt.rgba(c.r, c.g, c.b, alpha * strength))
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 540
        gradient: Gradient {
            GradientStop { position: 0; color: band.tint(1); Behavior on color { ColorAnimation { duration: band.AppTheme.reduceMotion ? 0 : 250; easing.type: Easing.OutCubic } } }
            GradientStop { position: 62 / 540; color: band.tint(0.75); Behavior on color { ColorAnimation { duration: band.AppTheme.reduceMotion ? 0 : 250; easing.type: Easing.OutCubic } } }
            GradientStop { position: 365 / 540; color: band.tint(0.6); Behavior on color { ColorAnimation { duration: band.AppTheme.reduceMotion ? 0 : 250; easing.type: Easing.OutCubic } } }
            GradientStop { position: 1; color: AppColors.surface }
        }
    }
    Item { id: holder; anchors.fill: parent }
}
