import QtQuick
import Zolvani

// An icon in its colour over a bold value and a small label.
Column {
    id: tile
    property string icon
    property string value
    property string label
    property color color: "#16A34A"
    spacing: 2
    Text { text: tile.icon; font.family: "Material Icons Round"; font.pixelSize: 22; color: tile.color }
    Text { objectName: "focusStatValue"; width: tile.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: tile.value; font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold; color: AppColors.textPrimary }
    Text { width: tile.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: tile.label; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
}
