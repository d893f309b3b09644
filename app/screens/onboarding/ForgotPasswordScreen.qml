import QtQuick
import QtQuick.Controls
import Zolvani

// The password reset: confirm the account and the method, then the code or
// the inbox.
LoginDesktopSplit {
    id: screen
    objectName: "ForgotPasswordScreen"
    property bool fromEmail: false
    property string identifier: ""

    PasswordResetFlow {
        id: flow
        fromEmail: screen.fromEmail
        onClearCode: if (otpHolder.item) otpHolder.item.clearCode()
        Component.onCompleted: start()
    }
    // A system back inside the later stages returns to the first one.
    PopScope {
        canPop: flow.stage === PasswordResetFlow.Confirm
        onPopRefused: flow.goBack()
    }
    function goBack() { if (flow.goBack()) AppRouter.pop() }

    LoginTopBar {
        id: bar
        width: parent.width
        sealHidden: screen.brandBeside
        onBack: screen.goBack()
    }

    Item {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        Repeater {
            model: 3
            Loader {
                anchors.fill: parent
                active: opacity > 0
                opacity: flow.stage === index ? 1 : 0
                Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 250 } }
                sourceComponent: index === 0 ? confirmStage : index === 1 ? otpStage : sentStage
            }
        }
    }
    QtObject { id: otpHolder; property var item: null }

    Component {
        id: confirmStage
        LoginColumn {
            brandBeside: screen.brandBeside
            LoginHeading {
                anchors.horizontalCenter: parent.horizontalCenter
                title: "Forgot password?"
                subtitle: screen.fromEmail ? "Confirm your email" : "Confirm your mobile number"
            }
            Column {
                width: parent.width
                spacing: 6
                Text { text: screen.fromEmail ? "Email" : "Email or mobile number"; color: LoginPalette.mutedInk; font.pixelSize: 13 }
                Row {
                    width: parent.width
                    Text { width: parent.width - 24; text: screen.identifier; elide: Text.ElideRight; color: LoginPalette.ink; font.pixelSize: 17 }
                    Text { text: "✔"; color: LoginPalette.accent; font.pixelSize: 16 }
                }
            }
            Rectangle {
                objectName: "linked_email_card"
                visible: !screen.fromEmail && flow.linkedEmailReady
                width: parent.width
                height: card.implicitHeight + 24
                radius: 12
                color: LoginPalette.faded(LoginPalette.accent, 0.08)
                border.color: LoginPalette.faded(LoginPalette.accent, 0.4)
                Column {
                    id: card
                    anchors.centerIn: parent
                    width: parent.width - 24
                    spacing: 4
                    Text {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        color: LoginPalette.mutedInk
                        font.pixelSize: 13
                        text: flow.linkedEmail !== "" ? "We'll email a temporary password to the email linked to your account"
                                                      : "We'll email a temporary password to the email linked to your account."
                    }
                    Text { visible: flow.linkedEmail !== ""; width: parent.width; elide: Text.ElideRight; text: flow.linkedEmail; color: LoginPalette.ink; font.bold: true }
                }
            }
            // The methods of a mobile user, e-mail first; an e-mail user has only one.
            ResetIllustration {
                width: parent.width
                methods: screen.fromEmail ? [PasswordResetFlow.Email] : [PasswordResetFlow.Email, PasswordResetFlow.Otp]
                chosen: flow.method
                selectable: !flow.sending
                onPicked: method => flow.chooseMethod(method)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: flow.method === PasswordResetFlow.Otp ? "Tap Send OTP when you're ready" : "Tap Send when you're ready"
                color: LoginPalette.mutedInk
                font.pixelSize: 13
            }
            LoginPrimaryButton {
                objectName: "reset_send_button"
                width: parent.width
                text: flow.method === PasswordResetFlow.Otp ? "Send OTP" : "Send temporary password"
                busy: flow.sending
                onActivated: flow.sendChosen()
            }
        }
    }

    Component {
        id: otpStage
        LoginColumn {
            id: otpPage
            brandBeside: screen.brandBeside
            function clearCode() { otp.clear() }
            Component.onCompleted: otpHolder.item = otpPage
            Component.onDestruction: if (otpHolder.item === otpPage) otpHolder.item = null
            LoginHeading {
                anchors.horizontalCenter: parent.horizontalCenter
                title: "Enter the 4-digit OTP sent to"
                subtitleItem: AbstractButton {
                    implicitWidth: r.implicitWidth; implicitHeight: r.implicitHeight
                    contentItem: Row {
                        id: r
                        spacing: 8
                        Text { text: "+91 " + screen.identifier; font.pixelSize: 24; font.bold: true; color: LoginPalette.ink }
                        Text { anchors.verticalCenter: parent.verticalCenter; text: "✎"; font.pixelSize: 18; color: LoginPalette.accent }
                    }
                    onClicked: screen.goBack()
                }
            }
            LoginOtpField {
                id: otp
                anchors.horizontalCenter: parent.horizontalCenter
                fieldEnabled: !flow.verifying
                verified: flow.verified
                onCompleted: code => flow.verifyOtp(code)
            }
            Item {
                width: parent.width
                height: Math.max(40, st.item ? st.item.implicitHeight : 0)
                Loader {
                    id: st
                    anchors.horizontalCenter: parent.horizontalCenter
                    sourceComponent: flow.verified ? badge : flow.verifying ? verifyingRow : resendLine
                }
                Component { id: badge; OtpVerifiedBadge { subtitle: "Logging you in" } }
                Component {
                    id: verifyingRow
                    Row {
                        spacing: 8
                        ZvSpinner { size: 20; color: LoginPalette.mutedInk }
                        Text { text: "Verifying your OTP"; color: LoginPalette.mutedInk; font.pixelSize: 14 }
                    }
                }
                Component { id: resendLine; OtpResendStatus { seconds: OnboardingViewModel.resendCountdown; onResend: flow.resendOtp() } }
            }
            ZolvaniWordmark { anchors.horizontalCenter: parent.horizontalCenter; hidden: screen.brandBeside }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                Text { anchors.verticalCenter: parent.verticalCenter; text: "Didn't get the OTP?"; color: LoginPalette.mutedInk; font.pixelSize: 14 }
                LoginTextButton {
                    text: "Use email instead"
                    enabled: !flow.verifying && !flow.sending
                    onClicked: flow.sendPasswordEmail()
                }
            }
        }
    }

    Component {
        id: sentStage
        LoginColumn {
            brandBeside: screen.brandBeside
            LoginHeading {
                anchors.horizontalCenter: parent.horizontalCenter
                title: "Temporary password sent to"
                subtitleItem: AbstractButton {
                    implicitWidth: r2.implicitWidth; implicitHeight: r2.implicitHeight
                    contentItem: Row {
                        id: r2
                        spacing: 8
                        Text {
                            text: screen.fromEmail ? screen.identifier : "your registered email"
                            elide: Text.ElideRight
                            font.pixelSize: 22; font.bold: true; color: LoginPalette.ink
                        }
                        Text { anchors.verticalCenter: parent.verticalCenter; text: "✎"; font.pixelSize: 18; color: LoginPalette.accent }
                    }
                    onClicked: screen.goBack()
                }
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Open the email and log in with the temporary password it contains."
                color: LoginPalette.mutedInk
                font.pixelSize: 14
            }
            Item {
                width: parent.width
                height: 36
                Text {
                    objectName: "email_resend_countdown"
                    anchors.centerIn: parent
                    visible: flow.resendSeconds > 0
                    text: "Resend email in " + flow.resendCountdownText
                    color: LoginPalette.mutedInk
                    font.pixelSize: 14
                }
                Row {
                    anchors.centerIn: parent
                    visible: flow.resendSeconds <= 0
                    spacing: 4
                    Text { anchors.verticalCenter: parent.verticalCenter; text: "Didn't get it?"; color: LoginPalette.mutedInk; font.pixelSize: 14 }
                    LoginTextButton { text: "Resend email"; enabled: !flow.sending; onClicked: flow.sendPasswordEmail() }
                }
            }
            ZolvaniWordmark { anchors.horizontalCenter: parent.horizontalCenter; hidden: screen.brandBeside }
            LoginPrimaryButton {
                objectName: "open_email_button"
                width: parent.width
                text: "Open email app"
                onActivated: flow.openEmailApp()
            }
            LoginTextButton {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Back to log in"
                onClicked: AppRouter.pop()
            }
        }
    }
}
