import QtQuick
import Zolvani

// A neutral silhouette for a player without a picture.
Item {
    id: avatar
    property real size: 44
    // A round silhouette keeps the figure inside the circle.
    property bool round: false
    readonly property real side: Math.min(width > 0 ? width : size, height > 0 ? height : size)
    implicitWidth: size; implicitHeight: size
    clip: true
    Rectangle {
        anchors.centerIn: parent
        width: avatar.side; height: avatar.side
        radius: avatar.round ? avatar.side / 2 : 0
        color: AppColors.dark ? "#3A3A40" : "#E4E6EB"
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: (parent.height - height) / 2 + (avatar.round ? 0.05 : 0.2) * avatar.side
            text: "person"
            font.family: "Material Icons Round"; font.pixelSize: Math.round((avatar.round ? 0.75 : 1.15) * avatar.side)
            color: AppColors.dark ? "#6E6E78" : "#AEB3BD"
        }
    }
}
