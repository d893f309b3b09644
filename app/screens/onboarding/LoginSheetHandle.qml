import QtQuick
import Zolvani

// The short rounded bar at the top of the sign-in sheets.
Item {
    implicitWidth: 40
    implicitHeight: 16
    Rectangle {
        anchors.centerIn: parent
        width: 40
        height: 4
        radius: 2
        color: LoginPalette.faded(LoginPalette.mutedInk, 0.4)
    }
}
