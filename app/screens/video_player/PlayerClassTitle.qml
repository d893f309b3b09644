import QtQuick
import Zolvani

// The class title over the chrome: bold, up to three lines.
Text {
    property string title
    objectName: "playerClassTitle"
    text: title
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    maximumLineCount: 3
    elide: Text.ElideRight
    font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold
    color: PlayerChromeColors.textPrimary(AppTheme.dark)
}
