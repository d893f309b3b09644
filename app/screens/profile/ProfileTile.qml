import QtQuick
import Zolvani

// A quick tile: icon square, title, subtitle.
ProfileCard {
    id: tile
    property string glyph
    property color iconColor: "#2E6BCB"
    property color iconFill: AppColors.iconBg(iconColor)
    property string title
    property string subtitle
    tappable: true
    Accessible.role: Accessible.Button
    Accessible.name: title + ", " + subtitle
    Column {
        width: parent.width
        Rectangle {
            width: 34; height: 34; radius: 10
            color: tile.iconFill
            Text { anchors.centerIn: parent; text: tile.glyph; font.family: "Material Icons Round"; font.pixelSize: 18 * AppTheme.textScale; color: tile.iconColor }
        }
        Item { width: 1; height: 14 }
        Text {
            width: parent.width
            text: tile.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale; font.weight: Font.DemiBold
            color: AppColors.textPrimary
        }
        Item { width: 1; height: 2 }
        Text {
            objectName: "profileTileSubtitle"
            width: parent.width
            text: tile.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale
            color: AppColors.textSecondary
        }
    }
}
