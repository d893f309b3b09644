import QtQuick
import QtQuick.Layouts
import Zolvani

// The leave question: leaving answers true, keeping on playing false.
Column {
    id: leave
    property string message
    property string leaveLabel: "Leave"
    property Item frame: null
    function acceptAction() { keepButton.tap() }
    width: parent ? parent.width : 360
    spacing: 16
    Text {
        objectName: "workoutLeaveMessage"
        width: parent.width
        text: leave.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 14
        color: AppColors.textSecondary
    }
    RowLayout {
        width: parent.width
        spacing: 8
        ZvSoftButton {
            objectName: "workoutLeaveButton"
            Layout.fillWidth: true; Layout.preferredWidth: 1
            label: leave.leaveLabel
            onTap: leave.frame.finish(true)
        }
        ZvPrimaryButton {
            id: keepButton
            objectName: "workoutKeepPlaying"
            Layout.fillWidth: true; Layout.preferredWidth: 1
            label: "Keep playing"
            onTap: leave.frame.finish(false)
        }
    }
}
