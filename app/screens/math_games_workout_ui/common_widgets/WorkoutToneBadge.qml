import QtQuick
import Zolvani

// A round icon disc in a tone: the fill, a ring and a soft glow of the accent.
Item {
    id: badge
    property string icon
    property var tone: ({ fill: "transparent", accent: AppColors.textPrimary })
    property real size: 36
    implicitWidth: size
    implicitHeight: size
    Rectangle {
        x: -2; y: 3 - 2
        width: badge.size + 4; height: badge.size + 4; radius: width / 2
        color: AppColors.withOpacity(badge.tone.accent, 0.25 * 0.35)
    }
    Rectangle {
        anchors.fill: parent
        radius: badge.size / 2
        color: badge.tone.fill
        border.width: 1.5
        border.color: badge.tone.accent
        Text {
            anchors.centerIn: parent
            text: badge.icon
            font.family: "Material Icons Round"; font.pixelSize: 18
            color: badge.tone.accent
        }
    }
}
