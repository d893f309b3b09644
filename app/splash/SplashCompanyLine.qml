import QtQuick
import Zolvani

// The company line at the bottom of both splashes; it never follows the
// user's text size.
Text {
    objectName: "companyLine"
    property real light: 0
    horizontalAlignment: Text.AlignHCenter
    text: "TORVIK PVT LTD"
    font.family: "Poppins"
    font.pixelSize: 10
    font.weight: Font.Medium
    font.letterSpacing: 1.2
    lineHeight: 1.4
    color: SplashColors.companyLine(light)
}
