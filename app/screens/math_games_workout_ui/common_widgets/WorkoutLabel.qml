import QtQuick
import Zolvani

// A small caption over a group ("Your answers", "How it works").
Text {
    property real insets: 0
    leftPadding: insets; rightPadding: insets; topPadding: insets; bottomPadding: insets
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
    color: AppColors.textSecondary
}
