import QtQuick
import Zolvani

Text {
    font.family: "Poppins"; font.pixelSize: 12.5; font.weight: Font.DemiBold
    color: AppColors.textSecondary
}
