import QtQuick
import QtQuick.Templates as T
import Zolvani

// The filled "Read" pill of a library card.
T.AbstractButton {
    id: button
    property color fill: "#1E7A47"
    implicitHeight: 32
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button
    Accessible.name: "Read"
    background: Rectangle { radius: height / 2; color: button.pressed ? Qt.darker(button.fill, 1.15) : button.fill }
    contentItem: Text {
        text: "Read"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
        color: "white"
    }
}
