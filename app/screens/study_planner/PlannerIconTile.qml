import QtQuick
import Zolvani

// The tinted square behind an icon, from a colour family or the neutral tile.
Rectangle {
    id: tile
    property string icon
    property bool outlined: false
    property string family: "neutral"
    property color iconColor: family === "neutral" ? AppColors.textPrimary : PlannerLook.foreground(family, AppColors.dark)
    property real size: 40
    width: size; height: size; radius: size * 0.3
    color: family === "neutral" ? (AppColors.dark ? AppColors.softBg : "#F4F3F0") : PlannerLook.tile(family, AppColors.dark)
    Text {
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: tile.icon
        font.family: tile.outlined ? "Material Icons Outlined" : "Material Icons Round"
        font.pixelSize: tile.size * 0.5
        color: tile.iconColor
    }
}
