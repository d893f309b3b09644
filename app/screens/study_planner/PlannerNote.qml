import QtQuick
import Zolvani

// A centred secondary message.
Text {
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
    color: AppColors.textSecondary
}
