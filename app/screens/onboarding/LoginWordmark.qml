import QtQuick
import Zolvani

// The product's name in the sign-in look (stands in for the home tab's
// wordmark, which these screens do not depend on).
Text {
    property bool hidden: false
    property color wordColor: LoginPalette.wordmark
    visible: !hidden
    height: hidden ? 0 : implicitHeight
    text: "Zolvani"
    font.pixelSize: 30
    font.weight: Font.Black
    font.letterSpacing: 2
    color: wordColor
    horizontalAlignment: Text.AlignHCenter
}
