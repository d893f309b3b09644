import QtQuick
import Zolvani

// The small caption over a field of the ticket sheets.
Text {
    textFormat: Text.PlainText
    font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.DemiBold
    color: AppColors.textSecondary
}
