import QtQuick
import Zolvani

// The default style of an option's content: 14.5 px, weight 500, line
// height 1.35, primary text colour. Content that styles itself wins.
Text {
    property int optionIndex: 0
    wrapMode: Text.Wrap
    lineHeight: 1.35
    font.family: "Poppins"; font.pixelSize: 14.5 * AppTheme.textScale; font.weight: Font.Medium
    color: AppColors.textPrimary
}
