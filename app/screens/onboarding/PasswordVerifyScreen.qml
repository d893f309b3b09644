import QtQuick
import QtQuick.Controls
import Zolvani

// Signs in an existing account with its password.
LoginColumn {
    id: page
    objectName: "PasswordVerifyScreen"
    property bool fromEmail: false
    signal useOtp()

    PasswordStep { id: step; fromEmail: page.fromEmail }

    // Reached from the phone-number screen (or from the code step), the
    // student types the password at once, without clicking the field first.
    Component.onCompleted: Qt.callLater(function() { if (password.visible) password.forceActiveFocus() })

    LoginHeading {
        anchors.horizontalCenter: parent.horizontalCenter
        title: "Log in with"
        subtitle: "your password"
    }

    Column {
        width: parent.width
        spacing: 6
        Text { text: page.fromEmail ? "Email" : "Mobile number"; color: LoginPalette.mutedInk; font.pixelSize: 13 }
        Row {
            width: parent.width
            Text {
                objectName: "password_identifier"
                width: parent.width - 24
                text: step.identifier
                elide: Text.ElideRight
                color: LoginPalette.ink
                font.pixelSize: 17
            }
            Text { text: "✔"; color: LoginPalette.accent; font.pixelSize: 16 }
        }
    }

    Column {
        width: parent.width
        spacing: 6
        Text { text: "Password"; color: LoginPalette.mutedInk; font.pixelSize: 13 }
        TextField {
            id: password
            objectName: "password_field"
            property bool shown: false
            width: parent.width
            placeholderText: "Your password"
            placeholderTextColor: LoginPalette.mutedInk
            color: LoginPalette.ink
            echoMode: shown ? TextInput.Normal : TextInput.Password
            passwordCharacter: "•"
            inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
            rightPadding: 40
            background: Rectangle {
                y: parent.height - height
                width: parent.width
                height: password.activeFocus ? 2 : 1
                color: password.activeFocus ? LoginPalette.accent : LoginPalette.line
            }
            // A held Return sends once.
            TapKeys.enabled: true
            onAccepted: step.login(text)
            Component.onCompleted: forceActiveFocus()
            AbstractButton {
                objectName: "password_eye"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 36; height: 36
                contentItem: Text {
                    text: password.shown ? "◡" : "👁"
                    color: LoginPalette.mutedInk
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: password.shown = !password.shown
            }
        }
    }

    LoginTextButton {
        objectName: "forgot_password_link"
        anchors.right: parent.right
        text: "Forgot password?"
        tint: LoginPalette.accent
        enabled: !step.loggingIn
        onClicked: { password.focus = false; step.openForgotPassword() }
    }

    ZolvaniWordmark { anchors.horizontalCenter: parent.horizontalCenter; hidden: page.brandBeside }

    LoginPrimaryButton {
        objectName: "password_login_button"
        width: parent.width
        text: step.loggingIn ? "Logging in..." : "Log in"
        hasAction: !step.loggingIn && password.text.length > 0
        onActivated: step.login(password.text)
    }

    LoginTextButton {
        objectName: "use_otp_button"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !page.fromEmail
        glyph: "📱"
        text: "Log in with OTP instead"
        enabled: !step.loggingIn
        onClicked: page.useOtp()
    }
}
