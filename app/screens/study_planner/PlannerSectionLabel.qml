import QtQuick
import Zolvani

Text {
    textFormat: Text.PlainText
    font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.ExtraBold; font.letterSpacing: 1.2
    color: AppColors.textSecondary
}
