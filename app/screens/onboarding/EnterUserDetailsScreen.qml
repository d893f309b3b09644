import QtQuick
import QtQuick.Controls
import Zolvani

// Sign-up in one route: details, location, then the code and the account.
LoginDesktopSplit {
    id: screen
    objectName: "EnterUserDetailsScreen"

    SignUpFlow {
        id: signUp
        onOfferLocation: LoginSheets.showUseLocationSheet(screen, allowed => { if (allowed) signUp.detectLocation() })
        onOpenCityPicker: screen.pickCity()
        onDropFocus: screen.forceActiveFocus()
    }
    Component.onCompleted: signUp.start()

    // Back on step 1 leaves the route; on the other steps it is one step back.
    PopScope {
        canPop: signUp.step === 1 && !signUp.busy && !signUp.verifying
        onPopRefused: signUp.goBack()
    }

    function pickState() {
        LoginSheets.showSearchPickerSheet(screen, item => item.name, signUp.states, "Search state",
            signUp.hasState ? signUp.selectedState : undefined, "Select state",
            item => { if (item) signUp.pickState(item.id) })
    }
    function pickCity() {
        if (!signUp.hasState) return
        LoginSheets.showSearchPickerSheet(screen, item => item.name, signUp.cities, "Search district",
            signUp.hasCity ? signUp.selectedCity : undefined, "Select district",
            item => { if (item) signUp.pickCity(item.id) })
    }

    Column {
        anchors.fill: parent
        LoginStepHeader {
            id: header
            width: parent.width
            step: signUp.step
            sealHidden: screen.brandBeside
            onBack: signUp.goBack()
        }
        Item {
            width: parent.width
            height: parent.height - header.height

            Loader {
                anchors.fill: parent
                active: opacity > 0
                opacity: signUp.step === 1 ? 1 : 0
                Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 250 } }
                sourceComponent: detailsStep
            }
            Loader {
                anchors.fill: parent
                active: opacity > 0
                opacity: signUp.step === 2 ? 1 : 0
                Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 250 } }
                sourceComponent: locationStep
            }
            Loader {
                anchors.fill: parent
                active: opacity > 0
                opacity: signUp.step === 3 ? 1 : 0
                Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 250 } }
                sourceComponent: otpStep
            }
        }
    }

    component Credential: AbstractButton {
        id: credential
        objectName: "sign_up_credential"
        property string value
        implicitWidth: Math.min(credentialRow.implicitWidth, 400)
        implicitHeight: credentialRow.implicitHeight
        focusPolicy: Qt.TabFocus
        TapKeys.onTapped: clicked()
        ZvFocusRing { cornerRadius: 6 }
        contentItem: Row {
            id: credentialRow
            spacing: 8
            Text {
                text: credential.value
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.bold: true
                color: LoginPalette.ink
                elide: Text.ElideRight
                width: Math.min(implicitWidth, 360)
            }
            Text { anchors.verticalCenter: parent.verticalCenter; text: "✎"; font.pixelSize: 18; color: LoginPalette.accent }
        }
    }

    Component {
        id: detailsStep
        LoginColumn {
            brandBeside: screen.brandBeside
            spacing: 16
            LoginHeading {
                anchors.horizontalCenter: parent.horizontalCenter
                title: "New here? Create your account for"
                subtitleItem: Credential {
                    value: signUp.credential
                    onClicked: signUp.changeCredential()
                }
            }
            SignUpField {
                id: nameField
                objectName: "sign_up_name"
                width: parent.width
                label: "Full name"
                placeholder: "Aarav Sharma"
                text: signUp.name
                onTextChanged: signUp.name = text
                error: signUp.shownErrors.name ?? ""
                onInputLeft: signUp.touch("name")
                onAccepted: (signUp.fromEmail ? mobileField : emailField).input.forceActiveFocus()
            }
            SignUpField {
                id: mobileField
                objectName: "sign_up_mobile"
                visible: signUp.fromEmail
                width: parent.width
                label: "Mobile number"
                placeholder: "98765 43210"
                prefix: "+91 "
                note: "We'll send an OTP to this number"
                inputMethodHints: Qt.ImhDialableCharactersOnly
                text: signUp.mobile
                onTextChanged: { signUp.mobile = text; if (text !== signUp.mobile) text = signUp.mobile }
                error: signUp.shownErrors.mobile ?? ""
                onInputLeft: signUp.touch("mobile")
                onAccepted: passwordField.input.forceActiveFocus()
            }
            SignUpField {
                id: emailField
                objectName: "sign_up_email"
                visible: !signUp.fromEmail
                width: parent.width
                label: "Email address"
                placeholder: "aarav@example.com"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                text: signUp.email
                onTextChanged: signUp.email = text
                error: signUp.shownErrors.email ?? ""
                onInputLeft: signUp.touch("email")
                onAccepted: passwordField.input.forceActiveFocus()
            }
            Flow {
                objectName: "sign_up_email_chips"
                visible: signUp.emailSuggestions.length > 0
                width: parent.width
                spacing: 8
                Repeater {
                    model: signUp.emailSuggestions
                    AbstractButton {
                        required property string modelData
                        required property int index
                        objectName: "sign_up_email_chip_" + index
                        implicitHeight: 30
                        implicitWidth: chipText.implicitWidth + 20
                        background: Rectangle { radius: 15; color: LoginPalette.faded(LoginPalette.accent, 0.14) }
                        contentItem: Text { id: chipText; text: modelData; font.pixelSize: 13; color: LoginPalette.ink; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                        onClicked: { signUp.useSuggestion(modelData); passwordField.input.forceActiveFocus() }
                    }
                }
            }
            SignUpField {
                id: passwordField
                objectName: "sign_up_password"
                width: parent.width
                label: "Create password"
                placeholder: "At least 6 characters"
                property bool shown: false
                echoMode: shown ? TextInput.Normal : TextInput.Password
                inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                text: signUp.password
                onTextChanged: signUp.password = text
                error: signUp.shownErrors.password ?? ""
                onInputLeft: signUp.touch("password")
                onAccepted: signUp.showReferral ? referralField.input.forceActiveFocus() : signUp.submitDetails()
                trailing: eye
                AbstractButton {
                    id: eye
                    objectName: "sign_up_password_eye"
                    parent: passwordField.input.parent
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36; height: 36
                    contentItem: Text { text: passwordField.shown ? "🙈" : "👁"; font.pixelSize: 16; color: LoginPalette.mutedInk; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                    onClicked: passwordField.shown = !passwordField.shown
                }
            }
            SignUpField {
                id: referralField
                objectName: "sign_up_referral"
                visible: signUp.showReferral
                width: parent.width
                label: "Referral code (optional)"
                placeholder: "Referral code"
                text: signUp.referral
                onTextChanged: signUp.referral = text
                error: signUp.shownErrors.referral ?? ""
                onInputLeft: signUp.touch("referral")
                onAccepted: signUp.submitDetails()
            }
            LoginTextButton {
                objectName: "sign_up_add_referral"
                visible: !signUp.showReferral
                text: "+ Add referral code"
                onClicked: signUp.showReferral = true
            }
            LoginPrimaryButton {
                objectName: "sign_up_details_continue"
                width: parent.width
                text: "Continue"
                hasAction: signUp.detailsValid
                busy: signUp.busy || signUp.checkingEmail
                onActivated: signUp.continueDetails()
            }
        }
    }

    Component {
        id: locationStep
        Item {
            Column {
                id: locationTop
                x: Math.max(24, (parent.width - width) / 2)
                width: Math.min(parent.width - 48, 480)
                y: 12
                spacing: 12
                LoginHeading {
                    anchors.horizontalCenter: parent.horizontalCenter
                    title: "Almost done"
                    subtitle: "Where are you preparing from?"
                }
                AbstractButton {
                    objectName: "sign_up_detect_status"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: signUp.detectionOffered
                    enabled: !signUp.detecting
                    implicitHeight: 28
                    implicitWidth: statusRow.implicitWidth
                    contentItem: Row {
                        id: statusRow
                        spacing: 6
                        ZvSpinner { visible: signUp.detecting; size: 18; color: LoginPalette.mutedInk }
                        Text {
                            visible: !signUp.detecting
                            text: signUp.detectedAutomatically ? "📍" : "◎"
                            font.pixelSize: 15
                            color: LoginPalette.accent
                        }
                        Text {
                            objectName: "sign_up_detect_text"
                            text: signUp.detecting ? "Detecting your location…"
                                : signUp.detectedAutomatically ? "Detected automatically. Tap to change." : "Use my current location"
                            font.pixelSize: 14
                            font.bold: true
                            color: LoginPalette.accent
                        }
                    }
                    onClicked: signUp.detectedAutomatically ? screen.pickState() : signUp.detectLocation()
                }
                // The device may look for a while: the place can be picked meanwhile.
                LoginTextButton {
                    objectName: "sign_up_pick_by_hand"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: signUp.detecting
                    text: "Pick it myself"
                    onClicked: { signUp.stopDetecting(); screen.pickState() }
                }
                SignUpPickerField {
                    objectName: "sign_up_state_picker"
                    width: parent.width
                    label: "State"
                    hint: "Select your state"
                    value: signUp.hasState ? signUp.selectedState.name : ""
                    onClicked: screen.pickState()
                }
                SignUpPickerField {
                    objectName: "sign_up_city_picker"
                    width: parent.width
                    label: "District"
                    hint: "Select your district"
                    enabled: signUp.hasState
                    value: signUp.hasCity ? signUp.selectedCity.name : ""
                    onClicked: screen.pickCity()
                }
            }
            Item {
                id: mapArea
                anchors.top: locationTop.bottom
                anchors.topMargin: 8
                anchors.bottom: locationContinue.top
                anchors.bottomMargin: 12
                width: parent.width
                IndiaMap {
                    visible: !OnboardingViewModel.loginMapHidden
                    anchors.top: parent.top
                    anchors.bottom: caption.top
                    width: parent.width
                    hasFocus: signUp.mapHasFocus
                    latitude: signUp.mapLatitude
                    longitude: signUp.mapLongitude
                    label: signUp.mapLabel
                    districtMode: signUp.mapDistrictMode
                    peers: signUp.mapPeers
                }
                Column {
                    id: caption
                    visible: !OnboardingViewModel.loginMapHidden
                    anchors.bottom: parent.bottom
                    x: 24
                    width: parent.width - 48
                    spacing: 6
                    Text {
                        objectName: "sign_up_map_caption"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: signUp.caption
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pixelSize: 14
                        color: LoginPalette.mutedInk
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: signUp.hasCity && signUp.peersLine !== ""
                        spacing: 8
                        LoginAvatarStack { sources: signUp.peerAvatars; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            objectName: "sign_up_peers_line"
                            width: Math.min(implicitWidth, caption.width - 100)
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.StyledText
                            text: signUp.peersLine
                            wrapMode: Text.WordWrap
                            font.pixelSize: 13
                            color: LoginPalette.ink
                        }
                    }
                }
            }
            LoginPrimaryButton {
                id: locationContinue
                objectName: "sign_up_location_continue"
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 20
                x: Math.max(24, (parent.width - width) / 2)
                width: Math.min(parent.width - 48, 480)
                text: "Continue"
                hasAction: signUp.hasState && signUp.hasCity
                busy: signUp.busy
                onActivated: signUp.continueLocation()
            }
        }
    }

    Component {
        id: otpStep
        LoginColumn {
            brandBeside: screen.brandBeside
            LoginHeading {
                anchors.horizontalCenter: parent.horizontalCenter
                title: "Enter the 4-digit OTP sent to "
                subtitleItem: Credential {
                    value: signUp.formattedMobile
                    onClicked: signUp.changeCredential()
                }
            }
            LoginOtpField {
                id: otp
                anchors.horizontalCenter: parent.horizontalCenter
                fieldEnabled: !signUp.verifying && !signUp.busy
                verified: signUp.verified
                onCompleted: code => signUp.verifyOtp(code)
                Connections { target: signUp; function onClearOtp() { otp.clear() } }
            }
            // Made only once the code is accepted: the badge celebrates when it appears.
            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                active: signUp.verified
                visible: active
                sourceComponent: OtpVerifiedBadge { subtitle: "Your number has been verified" }
            }
            Row {
                objectName: "sign_up_progress"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: signUp.verifying || signUp.busy
                spacing: 8
                ZvSpinner { size: 20; color: LoginPalette.mutedInk }
                Text {
                    objectName: "sign_up_progress_text"
                    anchors.verticalCenter: parent.verticalCenter
                    text: signUp.busy ? "Creating your account" : "Verifying your OTP"
                    color: LoginPalette.mutedInk
                    font.pixelSize: 14
                }
            }
            OtpResendStatus {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !signUp.verifying && !signUp.busy && !signUp.verified
                seconds: OnboardingViewModel.resendCountdown
                onResend: signUp.resendOtp()
            }
            ZolvaniWordmark { anchors.horizontalCenter: parent.horizontalCenter; hidden: screen.brandBeside }
        }
    }
}
