import QtQuick
import Zolvani

// "Resend OTP in 00:59" while the count runs, then the resend action.
Item {
    id: status
    objectName: "otp_resend_status"
    property int seconds: 60
    signal resend()
    implicitWidth: seconds > 0 ? counting.implicitWidth : offer.implicitWidth
    implicitHeight: 36

    Text {
        id: counting
        anchors.centerIn: parent
        visible: status.seconds > 0
        textFormat: Text.StyledText
        text: "Resend OTP in <b>" + SignInRules.countdownText(status.seconds) + "</b>"
        color: LoginPalette.mutedInk
        font.pixelSize: 14
    }
    Row {
        id: offer
        anchors.centerIn: parent
        visible: status.seconds <= 0
        spacing: 4
        Text { anchors.verticalCenter: parent.verticalCenter; text: "Didn't receive OTP?"; color: LoginPalette.mutedInk; font.pixelSize: 14 }
        LoginTextButton { objectName: "otp_resend_button"; text: "Resend OTP"; onClicked: status.resend() }
    }
}
