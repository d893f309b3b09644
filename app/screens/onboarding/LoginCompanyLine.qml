import QtQuick
import Zolvani

Text {
    property bool hidden: false
    visible: !hidden
    height: hidden ? 0 : implicitHeight
    text: "TORVIK PVT LTD"
    font.pixelSize: 11
    font.letterSpacing: 1.2
    color: LoginPalette.mutedInk
    horizontalAlignment: Text.AlignHCenter
}
