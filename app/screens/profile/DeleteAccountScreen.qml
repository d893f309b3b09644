import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Layouts
import Zolvani

// Deleting the account in two steps: what is lost and why, then the
// confirmation by OTP or password. The decisions are DeleteAccountState's.
FocusScope {
    id: screen
    objectName: "deleteAccountScreen"
    property var zvRouteKey: 0

    readonly property color softBg: AppColors.dark ? AppColors.softBg : "#F4F3F0"
    readonly property color linkUnderline: "#FFD400"

    DeleteAccountState {
        id: holder
        onLeave: AppRouter.pop()
        onDropFocus: screen.forceActiveFocus()
        onOtpCleared: {
            const field = screen.otpField()
            if (!field) return
            field.clear()
            if (field.active) field.takeFocus()
        }
    }
    // Each step, and each way of confirming, starts with the keyboard on its first control.
    readonly property int shownStep: holder.step
    readonly property bool shownMode: holder.passwordMode
    onShownStepChanged: Qt.callLater(screen.focusStep)
    onShownModeChanged: Qt.callLater(screen.focusStep)
    // A back step leaves only from step 1; otherwise it goes back a step.
    PopScope {
        canPop: holder.canLeave
        onPopRefused: holder.back()
    }

    function otpField() { return screen.findOtp(screen) }
    function findOtp(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.objectName === "deleteOtpField") return child
            const found = findOtp(child)
            if (found) return found
        }
        return null
    }
    function focusStep() {
        if (holder.step === 2 && !holder.passwordMode) {
            const field = screen.otpField()
            if (field && field.active) field.takeFocus()
            return
        }
        const first = screen.findNamed(screen, holder.step === 1 ? "deleteReason0" : "deletePasswordField")
        if (first && first.visible) first.forceActiveFocus()
    }
    // Once the code is in the state (after this event), "Delete account" is on.
    function focusConfirm() {
        const confirm = screen.findNamed(screen, "deleteConfirm")
        if (confirm && confirm.enabled) confirm.forceActiveFocus(Qt.TabFocusReason)
    }
    function findNamed(item, name) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.objectName === name) return child
            const found = findNamed(child, name)
            if (found) return found
        }
        return null
    }
    Component.onCompleted: Qt.callLater(screen.focusStep)

    component Card: Rectangle {
        default property alias content: inner.data
        property real inset: 14
        width: parent ? parent.width : 0
        height: inner.implicitHeight + 2 * inset
        radius: 16
        Column {
            id: inner
            x: parent.inset; y: parent.inset
            width: parent.width - 2 * parent.inset
            spacing: 0
        }
    }
    component WarningCard: Card {
        id: warning
        property string title
        property var lines: []
        property string note
        color: AppColors.dark ? AppColors.withOpacity("#E5484D", 0.16) : "#FFF4F3"
        border.width: 1
        border.color: AppColors.dark ? AppColors.withOpacity("#E5484D", 0.4) : "#F6C9C6"
        Text {
            objectName: "deleteWarningTitle"
            width: parent.width
            text: warning.title
            textFormat: Text.PlainText; wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
            color: AppColors.dark ? "#FF8A8F" : "#9B1C22"
        }
        Repeater {
            model: warning.lines
            delegate: Text {
                required property string modelData
                required property int index
                objectName: "deleteWarningLine" + index
                width: parent.width
                topPadding: 6
                text: "•  " + modelData
                textFormat: Text.PlainText; wrapMode: Text.Wrap
                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
                color: AppColors.textPrimary
            }
        }
        Text {
            visible: warning.note !== ""
            width: parent.width
            topPadding: 6
            text: warning.note
            textFormat: Text.PlainText; wrapMode: Text.Wrap
            lineHeight: 1.3
            font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale
            color: AppColors.textSecondary
        }
    }
    component TextLink: C.AbstractButton {
        id: link
        property string label
        implicitHeight: 32
        implicitWidth: caption.implicitWidth + 8
        focusPolicy: Qt.TabFocus
        opacity: enabled ? 1 : 0.45
        Accessible.role: Accessible.Button
        Accessible.name: label
        TapKeys.onTapped: clicked()
        background: null
        contentItem: Item {
            Text {
                id: caption
                anchors.centerIn: parent
                text: link.label
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.DemiBold
                color: AppColors.textPrimary
                Rectangle {
                    anchors { left: parent.left; right: parent.right; top: parent.bottom; topMargin: -2 }
                    height: 2
                    color: screen.linkUnderline
                }
            }
        }
        ZvFocusRing { cornerRadius: 8 }
    }

    AccountPage {
        anchors.fill: parent
        objectName: "deleteAccountFrame"
        title: "Delete my account"
        subtitle: holder.subtitle
        handlesBack: true
        onBack: holder.back()

        body: Flickable {
            id: scroller
            objectName: "deleteAccountScroll"
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height + 4 + 32
            boundsBehavior: Flickable.DragAndOvershootBounds
            clip: true
            // Scrolls only as far as it takes to show what the keyboard reached.
            ZvKeysInSight { flickable: scroller; margin: 8 }

            Column {
                id: column
                x: 18 + Math.max(0, (scroller.width - 36 - width) / 2); y: 4
                width: Math.min(scroller.width - 36, 640)
                spacing: 0

                // Step 1: what is lost, why, a break instead, the decision.
                Column {
                    objectName: "deleteStepOne"
                    visible: holder.step === 1
                    width: parent.width
                    spacing: 0
                    WarningCard {
                        title: "You’ll lose access to:"
                        lines: ["Courses, tests and ebooks you bought", holder.savedLine,
                                "Test history, ranks, streaks and coins"]
                    }
                    AccountSectionTitle { width: parent.width; title: "Why are you leaving?" }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: holder.reasons
                            delegate: ZvChoiceChip {
                                required property string modelData
                                required property int index
                                objectName: "deleteReason" + index
                                label: modelData
                                fontSize: 12.5
                                selected: holder.reason === modelData
                                onTap: holder.toggleReason(modelData)
                            }
                        }
                    }
                    Item { width: 1; height: 18 }
                    Card {
                        objectName: "deleteBreakCard"
                        color: AppColors.containerColor
                        border.width: 1
                        border.color: AppColors.borderLight
                        Text {
                            width: parent.width
                            text: "Just need a break?"
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
                            color: AppColors.textPrimary
                        }
                        Text {
                            width: parent.width
                            topPadding: 4; bottomPadding: 12
                            text: "You can turn off notifications instead and keep everything."
                            textFormat: Text.PlainText; wrapMode: Text.Wrap
                            font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale
                            color: AppColors.textSecondary
                        }
                        ZvOutlinedPill {
                            objectName: "deleteNotificationSettings"
                            label: "Notification settings"
                            glyph: "notifications_off"
                            onTap: holder.openNotificationSettings()
                        }
                    }
                    Item { width: 1; height: 22 }
                    RowLayout {
                        width: parent.width
                        spacing: 10
                        ZvSoftButton {
                            objectName: "deleteKeepAccount"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            label: "Keep my account"
                            onTap: holder.back()
                        }
                        AccountDangerButton {
                            objectName: "deleteContinue"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            label: "Continue"
                            hasTap: true
                            onTap: holder.goOn()
                        }
                    }
                }

                // Step 2: the confirmation.
                Column {
                    objectName: "deleteStepTwo"
                    visible: holder.step === 2
                    width: parent.width
                    spacing: 0
                    WarningCard {
                        objectName: "deleteConfirmCard"
                        title: holder.confirmTitle
                        note: "Your account will be disabled now and you’ll be logged out. Everything in it is deleted after 30 days; to cancel before then, contact support."
                    }
                    Item { width: 1; height: 18 }

                    // By password.
                    Column {
                        objectName: "deletePasswordBlock"
                        visible: holder.passwordMode
                        width: parent.width
                        spacing: 0
                        Rectangle {
                            width: parent.width
                            height: 50
                            radius: 12
                            color: screen.softBg
                            border.width: password.activeFocus ? 2 : 0
                            border.color: AppColors.textPrimary
                            C.TextField {
                                id: password
                                objectName: "deletePasswordField"
                                anchors { left: parent.left; leftMargin: 14; right: eye.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
                                padding: 0
                                enabled: !holder.deleting
                                echoMode: holder.obscured ? TextInput.Password : TextInput.Normal
                                passwordCharacter: "•"
                                placeholderText: "Your password"
                                placeholderTextColor: AppColors.textTertiary
                                color: AppColors.textPrimary
                                font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
                                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhSensitiveData | Qt.ImhHiddenText
                                background: null
                                onTextEdited: holder.password = text
                                onAccepted: if (holder.canSubmit) holder.submit()
                            }
                            ZvIconButton {
                                id: eye
                                objectName: "deletePasswordEye"
                                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                                glyph: holder.obscured ? "visibility_off" : "visibility"
                                label: holder.obscured ? "Show password" : "Hide password"
                                onClicked: holder.toggleObscured()
                            }
                        }
                        Item { width: 1; height: 8 }
                        Item {
                            width: parent.width
                            height: 32
                            TextLink {
                                objectName: "deleteGetOtp"
                                visible: !holder.otpUnavailable
                                enabled: !holder.deleting
                                label: "Get an OTP instead"
                                onClicked: holder.switchToPassword(false)
                            }
                            TextLink {
                                objectName: "deleteForgotPassword"
                                anchors.right: parent.right
                                enabled: !holder.deleting
                                label: "Forgot password?"
                                onClicked: {
                                    screen.forceActiveFocus()
                                    ProfileSheets.showChangePasswordSheet(screen)
                                }
                            }
                        }
                    }

                    // By OTP.
                    Column {
                        objectName: "deleteOtpBlock"
                        visible: !holder.passwordMode
                        width: parent.width
                        spacing: 0
                        Flow {
                            visible: holder.otpSent
                            width: Math.min(parent.width, sentLead.implicitWidth + sentTo.implicitWidth)
                            anchors.horizontalCenter: parent.horizontalCenter
                            Text {
                                id: sentLead
                                text: "Enter the 4-digit OTP sent to "
                                textFormat: Text.PlainText
                                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
                                color: AppColors.textSecondary
                            }
                            Text {
                                id: sentTo
                                objectName: "deleteOtpSentTo"
                                text: holder.otpSentTo
                                textFormat: Text.PlainText
                                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Bold
                                color: AppColors.textPrimary
                            }
                        }
                        Item { width: 1; height: 16; visible: holder.otpSent }
                        // Made once an OTP was sent, so its boxes take the keyboard then.
                        Loader {
                            active: holder.otpSent
                            visible: active
                            anchors.horizontalCenter: parent.horizontalCenter
                            sourceComponent: LoginOtpField {
                                objectName: "deleteOtpField"
                                fieldEnabled: !holder.deleting
                                verified: false
                                onTextChanged: holder.otp = text
                                // The boxes let go of a complete code: the keyboard goes on
                                // to the one action it enables, so Enter deletes.
                                onCompleted: Qt.callLater(screen.focusConfirm)
                            }
                        }
                        Row {
                            visible: !holder.otpSent && holder.sendingOtp
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 8
                            ZvSpinner { anchors.verticalCenter: parent.verticalCenter; size: 16 }
                            Text {
                                objectName: "deleteSendingOtp"
                                text: "Sending an OTP to your mobile…"
                                textFormat: Text.PlainText
                                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
                                color: AppColors.textSecondary
                            }
                        }
                        Text {
                            objectName: "deleteOtpError"
                            visible: holder.error !== ""
                            width: parent.width
                            topPadding: 12
                            horizontalAlignment: Text.AlignHCenter
                            text: holder.error
                            textFormat: Text.PlainText; wrapMode: Text.Wrap
                            font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.DemiBold
                            color: "#E5484D"
                        }
                        Item {
                            visible: holder.otpSent || holder.error !== ""
                            width: parent.width
                            height: 32 + 14
                            ZvSpinner {
                                visible: holder.sendingOtp
                                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 7 }
                                size: 18
                            }
                            OtpResendStatus {
                                objectName: "deleteResendStatus"
                                visible: !holder.sendingOtp
                                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                                height: 32
                                seconds: holder.resendSeconds
                                onResend: holder.sendOtp()
                            }
                        }
                        Item { width: 1; height: 8 }
                        TextLink {
                            objectName: "deleteUsePassword"
                            anchors.horizontalCenter: parent.horizontalCenter
                            enabled: !holder.deleting
                            label: "Use my password instead"
                            onClicked: holder.switchToPassword(true)
                        }
                    }

                    Item { width: 1; height: 22 }
                    RowLayout {
                        width: parent.width
                        spacing: 10
                        ZvSoftButton {
                            objectName: "deleteCancel"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            label: "Cancel"
                            onTap: holder.back()
                        }
                        AccountDangerButton {
                            objectName: "deleteConfirm"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            label: "Delete account"
                            hasTap: holder.canSubmit || holder.deleting
                            busy: holder.deleting
                            onTap: holder.submit()
                        }
                    }
                }
            }
        }
    }
}
