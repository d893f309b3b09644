import QtQuick
import QtQuick.Controls
import Zolvani

// One field for a mobile number or an e-mail address; the check decides
// between the sign-in steps and sign-up.
LoginDesktopSplit {
    id: screen
    objectName: "PhoneNumberScreen"

    PhoneNumberStep {
        id: step
        onReleaseFocus: entry.focus = false
    }

    LoginColumn {
        anchors.fill: parent
        brandBeside: screen.brandBeside

        LoginSeal { anchors.horizontalCenter: parent.horizontalCenter; diameter: 96; hidden: screen.brandBeside }
        LoginHeading {
            anchors.horizontalCenter: parent.horizontalCenter
            title: "Enter your"
            subtitle: "mobile number or email"
        }

        Item {
            width: parent.width
            height: 56
            Text {
                id: kindIcon
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 28
                text: step.entryType === SignInRules.Phone ? "📱" : step.entryType === SignInRules.Email ? "✉" : "👤"
                color: step.entryType === SignInRules.None ? LoginPalette.mutedInk : LoginPalette.accent
                font.pixelSize: 18
                Behavior on text { enabled: !ThemeSettings.reduceMotion; SequentialAnimation {
                    NumberAnimation { target: kindIcon; property: "opacity"; to: 0; duration: 75 }
                    PropertyAction {}
                    NumberAnimation { target: kindIcon; property: "opacity"; to: 1; duration: 75 }
                } }
            }
            TextField {
                id: entry
                objectName: "entry_input_field"
                anchors.left: kindIcon.right
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                placeholderText: "Enter number or email"
                placeholderTextColor: LoginPalette.mutedInk
                color: LoginPalette.ink
                selectionColor: LoginPalette.accent
                font.pixelSize: 17
                enabled: !step.checking
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                background: Rectangle {
                    y: parent.height - height
                    width: parent.width
                    height: entry.activeFocus ? 2 : 1
                    color: entry.activeFocus ? LoginPalette.accent : LoginPalette.line
                }
                // Whitespace never enters the field.
                onTextChanged: {
                    step.text = text
                    if (text !== step.text) text = step.text
                }
                // A held Return sends once.
                TapKeys.enabled: true
                onAccepted: step.submit()
                Component.onCompleted: forceActiveFocus()
            }
        }

        LoginPrimaryButton {
            objectName: "continue_button"
            width: parent.width
            text: "Continue"
            busy: step.checking
            hasAction: step.canSubmit
            onActivated: step.submit()
        }

        AbstractButton {
            id: support
            objectName: "support_button"
            anchors.horizontalCenter: parent.horizontalCenter
            implicitHeight: 40
            implicitWidth: supportLabel.implicitWidth + 40
            background: Rectangle {
                radius: height / 2
                color: "transparent"
                border.color: LoginPalette.line
            }
            contentItem: Text {
                id: supportLabel
                text: "☎  " + step.supportLabel
                color: LoginPalette.ink
                font.pixelSize: 14
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: step.callSupport()
        }

        ZolvaniWordmark { anchors.horizontalCenter: parent.horizontalCenter; hidden: screen.brandBeside }
        LoginExamsTicker { anchors.horizontalCenter: parent.horizontalCenter; hidden: screen.brandBeside }

        Text {
            objectName: "loginLegalLinks"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.StyledText
            color: LoginPalette.mutedInk
            linkColor: LoginPalette.accent
            font.pixelSize: 12
            text: "By continuing, you agree to our <a href=\"terms\">Terms of Use</a> and<br><a href=\"privacy\">Privacy Policy</a>"
            onLinkActivated: link => step.openLegalDocument(link === "terms" ? "Terms and Conditions" : "Privacy Policy")
            ZvLinkStops { ownMarks: true }
        }
        LoginCompanyLine { width: parent.width; hidden: screen.brandBeside }
    }
}
