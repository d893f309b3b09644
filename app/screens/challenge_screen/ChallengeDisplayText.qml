import QtQuick
import Zolvani

// The challenge display style: heavy, italic, tight.
Text {
    property real size: 16
    property real spacing: 0.5
    font.family: "Poppins"; font.weight: Font.Black; font.italic: true
    font.pixelSize: size * AppTheme.textScale
    font.letterSpacing: spacing
    lineHeight: 1.1
    color: AppColors.textPrimary
    // Players name themselves: their names show as typed, never as markup.
    textFormat: Text.PlainText
}
