import QtQuick
import Zolvani

// The day above the first message of that day.
Item {
    property string label
    implicitHeight: visible ? 24 : 0
    height: implicitHeight
    Rectangle {
        anchors.centerIn: parent
        width: dayText.implicitWidth + 20; height: 22; radius: 11
        color: AppColors.dark ? "#2A2A2E" : "#ECEAE4"
        Text {
            id: dayText
            anchors.centerIn: parent
            text: parent.parent.label
            font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Medium
            color: AppColors.textSecondary
        }
    }
}
