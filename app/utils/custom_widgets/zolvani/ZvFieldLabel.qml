import QtQuick
import Zolvani

Text {
    font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.DemiBold
    color: AppColors.textSecondary
}
