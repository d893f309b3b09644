import QtQuick
import QtQuick.Controls
import Zolvani

// Signs in an existing account with the code sent by SMS.
LoginColumn {
    id: page
    objectName: "OtpVerifyScreen"
    signal usePassword()

    OtpStep {
        id: step
        onCodeRejected: otp.clear()
    }
    Component.onCompleted: step.start()

    LoginHeading {
        anchors.horizontalCenter: parent.horizontalCenter
        title: "Enter the 4-digit OTP sent to"
        subtitleItem: AbstractButton {
            objectName: "otp_edit_number"
            implicitWidth: numberRow.implicitWidth
            implicitHeight: numberRow.implicitHeight
            contentItem: Row {
                id: numberRow
                spacing: 8
                Text { text: step.formattedMobile; font.pixelSize: 24; font.bold: true; color: LoginPalette.ink }
                Text { anchors.verticalCenter: parent.verticalCenter; text: "✎"; font.pixelSize: 18; color: LoginPalette.accent }
            }
            onClicked: AppRouter.pop()
        }
    }

    LoginOtpField {
        id: otp
        anchors.horizontalCenter: parent.horizontalCenter
        fieldEnabled: !step.verifying
        verified: step.verified
        onCompleted: code => step.checkOtp(code)
    }

    Item {
        width: parent.width
        height: Math.max(40, status.item ? status.item.implicitHeight : 0)
        Loader {
            id: status
            anchors.horizontalCenter: parent.horizontalCenter
            sourceComponent: step.verified ? verifiedBadge : step.verifying ? verifyingRow : resendLine
        }
        Component {
            id: verifiedBadge
            OtpVerifiedBadge { subtitle: "Your number has been verified" }
        }
        Component {
            id: verifyingRow
            Row {
                spacing: 8
                ZvSpinner { size: 20; color: LoginPalette.mutedInk }
                Text { text: "Verifying your OTP"; color: LoginPalette.mutedInk; font.pixelSize: 14 }
            }
        }
        Component {
            id: resendLine
            OtpResendStatus { seconds: OnboardingViewModel.resendCountdown; onResend: step.resendOtp() }
        }
    }

    ZolvaniWordmark { anchors.horizontalCenter: parent.horizontalCenter; hidden: page.brandBeside }

    LoginTextButton {
        objectName: "use_password_button"
        anchors.horizontalCenter: parent.horizontalCenter
        glyph: step.signingIn ? "🔒" : "→"
        text: step.signingIn ? "Log in with password" : "Continue signup"
        enabled: !step.verified
        onClicked: step.signingIn ? page.usePassword() : step.continueSignup()
    }

    LoginCompanyLine { width: parent.width; hidden: page.brandBeside }
}
