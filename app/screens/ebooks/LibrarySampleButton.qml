import QtQuick
import QtQuick.Templates as T
import Zolvani

// "View sample" across the foot of a cover.
T.AbstractButton {
    id: button
    signal tap()
    focusPolicy: Qt.NoFocus
    Accessible.role: Accessible.Button
    Accessible.name: "View sample"
    onClicked: tap()
    background: Rectangle { color: Qt.rgba(0.086, 0.078, 0.059, 0.78) }
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 4
            scale: Math.min(1, (button.width - 8) / Math.max(1, implicitWidth))
            Text { anchors.verticalCenter: parent.verticalCenter; text: "visibility"; font.family: "Material Icons Round"; font.pixelSize: 14; color: "white" }
            Text { anchors.verticalCenter: parent.verticalCenter; text: "View sample"; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold; color: "white" }
        }
    }
}
