import QtQuick
import QtQuick.Layouts
import Zolvani

// A label over a bold value, at most 76 px wide; the value shrinks to fit.
Column {
    id: meColumn
    property string label
    property string value
    Layout.maximumWidth: 76
    Layout.preferredWidth: Math.min(76, Math.max(labelText.implicitWidth, valueText.implicitWidth))
    Text {
        id: labelText
        text: meColumn.label
        font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.Bold; font.letterSpacing: 0.4
        color: AppColors.textSecondary
    }
    Text {
        id: valueText
        objectName: "zvLeaderboardMeValue"
        width: Math.min(implicitWidth, 76)
        height: 15 * AppTheme.textScale * 1.4
        text: meColumn.value
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.ExtraBold
        color: AppColors.textPrimary
    }
}
