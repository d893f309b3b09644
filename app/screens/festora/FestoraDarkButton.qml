import QtQuick
import Zolvani

// A button of the dark ceremony card: filled in brand yellow, or outlined in
// the card's text colour.
ZvButtonBase {
    property bool filled: false
    property color color: "white"
    height: 44
    fillColor: filled ? "#FFD400" : "transparent"
    foreground: filled ? "#16140F" : color
    hasBorder: !filled
    borderColor: Qt.rgba(color.r, color.g, color.b, 0.25)
}
