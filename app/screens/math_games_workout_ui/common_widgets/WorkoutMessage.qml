import QtQuick
import Zolvani

// The empty and error message of the workout screens.
Item {
    id: message
    objectName: "workoutMessage"
    property string text
    property string icon: "info"
    implicitHeight: column.implicitHeight + 64
    Column {
        id: column
        anchors.centerIn: parent
        width: Math.max(0, message.width - 64)
        spacing: 12
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56; height: 56; radius: 28
            color: WorkoutColors.surface2
            Text {
                anchors.centerIn: parent
                text: message.icon
                font.family: "Material Icons Round"; font.pixelSize: 26
                color: AppColors.textSecondary
            }
        }
        Text {
            objectName: "workoutMessageText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: message.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: 1.5
            font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Medium
            color: AppColors.textSecondary
        }
    }
}
