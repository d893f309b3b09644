import QtQuick
import Zolvani

// Paints the background colour behind its children.
Rectangle {
    color: LoginPalette.background
}
