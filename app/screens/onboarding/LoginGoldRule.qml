import QtQuick
import Zolvani

Rectangle {
    property color ruleColor: LoginPalette.accent
    implicitWidth: 40
    implicitHeight: 2
    radius: 1
    color: ruleColor
}
