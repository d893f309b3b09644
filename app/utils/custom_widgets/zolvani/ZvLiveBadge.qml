import QtQuick
import Zolvani

// Only the dot blinks; the caption stays solid.
Rectangle {
    id: badge
    property string text: "LIVE"
    property real fontSize: 12
    implicitWidth: row.implicitWidth + 1.3 * fontSize
    implicitHeight: row.implicitHeight + 0.5 * fontSize
    radius: 6
    color: "#E5484D"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 0.35 * badge.fontSize
        ZvLiveDot { objectName: "zvLiveBadgeDot"; anchors.verticalCenter: parent.verticalCenter; size: 0.55 * badge.fontSize; color: "white" }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: badge.text
            font.family: "Poppins"; font.pixelSize: badge.fontSize; font.weight: Font.ExtraBold; font.letterSpacing: 0.5
            lineHeight: 1.2
            color: "white"
            Accessible.ignored: true
        }
    }
}
