import QtQuick
import Zolvani

ZvGlassPill {
    id: tile
    property string icon
    property color iconColor: AppColors.textPrimary
    property real iconSize: 20
    property string title
    property string subtitle
    property string badge
    implicitHeight: ZvKit.quickTileHeight(AppTheme.textScale)
    height: implicitHeight
    signal tap()
    onTapped: tap()
    semanticLabel: ZvKit.quickTileLabel(title, subtitle, badge)
    // Reached with Tab and pressed with Space or Enter, like every other button.
    activeFocusOnTab: visible && enabled
    readonly property bool visualFocus: activeFocus
    TapKeys.space: true
    TapKeys.onTapped: tap()
    // Not a child: the pill's only child is its content.
    readonly property Item focusRing: ZvFocusRing { parent: tile; control: tile; cornerRadius: 16 }

    Item {
        anchors.fill: parent
        Column {
            x: 8; y: 14
            width: parent.width - 16
            spacing: 0
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 38; height: 38; radius: 13
                color: AppColors.dark ? "#2A2A2E" : "white"
                Text { anchors.centerIn: parent; text: tile.icon; font.family: "Material Icons Round"; font.pixelSize: tile.iconSize; color: tile.iconColor }
            }
            Item { width: 1; height: 10 }
            Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: tile.title
                   font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; lineHeight: 1.2
                   fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8; color: AppColors.textPrimary }
            Item { width: 1; height: 3 }
            Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: tile.subtitle
                   font.family: "Poppins"; font.pixelSize: 11; lineHeight: 1.2
                   fontSizeMode: Text.HorizontalFit; minimumPixelSize: 7; color: AppColors.textSecondary }
        }
        Rectangle {
            objectName: "zvQuickTileBadge"
            visible: tile.badge !== ""
            anchors.right: parent.right; anchors.rightMargin: 7; y: 7
            height: 17; width: badgeText.implicitWidth + 12; radius: 8
            color: AppColors.dark ? "#471E7A47" : "#D8EEDF"
            border.width: 1; border.color: "#401E7A47"
            Text { id: badgeText; anchors.centerIn: parent; text: tile.badge; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.ExtraBold
                   lineHeight: 1.0; color: AppColors.dark ? "#4FD08A" : "#1E7A47" }
        }
    }
}
