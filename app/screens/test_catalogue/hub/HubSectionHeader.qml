import QtQuick
import Zolvani

// "Your shortcuts": the first word in the primary colour, the rest muted.
Text {
    property string first
    property string rest
    width: parent ? parent.width : 300
    topPadding: 22
    bottomPadding: 10
    textFormat: Text.StyledText
    text: first + "<font color=\"" + AppColors.textSecondary + "\">" + rest + "</font>"
    font.family: "Poppins"; font.pixelSize: 17 * AppTheme.textScale; font.weight: Font.Bold
    color: AppColors.textPrimary
    Accessible.role: Accessible.Heading
    Accessible.name: first + rest
}
