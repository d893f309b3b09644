import QtQuick
import QtQuick.Controls
import Zolvani

// Hosts the password step and the OTP step of an existing account and
// cross-fades between them; each step starts afresh when shown again.
LoginDesktopSplit {
    id: screen
    objectName: "AuthenticationScreen"
    property bool fromEmail: false
    // Starts on the password step for an e-mail account, on the code step
    // for a mobile one; only the two step actions change it.
    property bool showingPassword: fromEmail

    LoginTopBar {
        id: bar
        width: parent.width
        sealHidden: screen.brandBeside
        onBack: AppRouter.maybePop()
    }

    Item {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Loader {
            id: passwordStep
            anchors.fill: parent
            active: opacity > 0
            opacity: screen.showingPassword ? 1 : 0
            Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 500 } }
            sourceComponent: PasswordVerifyScreen {
                fromEmail: screen.fromEmail
                brandBeside: screen.brandBeside
                onUseOtp: screen.showingPassword = false
            }
        }
        Loader {
            id: otpStep
            anchors.fill: parent
            active: opacity > 0
            opacity: screen.showingPassword ? 0 : 1
            Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 500 } }
            sourceComponent: OtpVerifyScreen {
                brandBeside: screen.brandBeside
                onUsePassword: screen.showingPassword = true
            }
        }
    }
}
