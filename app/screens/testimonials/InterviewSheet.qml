import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// A call from the team to record an interview, to the number on the
// profile; the profile editor when there is none. Closes with "editProfile"
// when the student goes to change the number.
ColumnLayout {
    id: sheet
    objectName: "interviewSheet"
    spacing: 12
    implicitWidth: 360
    readonly property bool hasMobile: call.mobileLabel !== ""
    readonly property bool done: call.doneMessage !== ""

    InterviewRequest { id: call; objectName: "interviewRequest" }

    function close(result) {
        const s = ZvKit.sheetOf(sheet)
        if (s) s.done(result)
    }
    // Enter outside a button: the main button's action.
    function acceptAction() {
        if (sheet.done) sheet.close(undefined)
        else if (sheet.hasMobile) call.request()
        else sheet.close("editProfile")
    }

    ZvSheetHeader {
        visible: !sheet.done
        Layout.fillWidth: true
        title: "Give an interview"
        showClose: true
    }
    Text {
        visible: !sheet.done
        Layout.fillWidth: true
        text: "Our team will call you to record a short interview about your preparation and selection, so aspirants preparing now can hear how you made it."
        wrapMode: Text.Wrap
        color: AppColors.textSecondary
        font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale
    }
    Rectangle {
        objectName: "interviewNumberCard"
        visible: !sheet.done
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight + 24
        radius: 14
        color: AppColors.containerColor
        border.width: 1; border.color: AppColors.borderLight
        RowLayout {
            id: card
            x: 14; y: 12; width: parent.width - 28
            spacing: 12
            Text { text: "call"; font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.textSecondary }
            Column {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "interviewNumberCaption"
                    width: parent.width
                    text: sheet.hasMobile ? "We'll call" : "No mobile number"
                    font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale
                    color: AppColors.textSecondary
                }
                Text {
                    objectName: "interviewNumber"
                    width: parent.width
                    text: sheet.hasMobile ? call.mobileLabel : "Add one in Edit profile so the team can reach you"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: "Poppins"; font.pixelSize: 14.5 * AppTheme.textScale; font.bold: sheet.hasMobile
                    color: AppColors.textPrimary
                }
            }
            T.AbstractButton {
                id: change
                objectName: "interviewChange"
                visible: sheet.hasMobile
                enabled: !call.requesting
                focusPolicy: Qt.StrongFocus
                implicitWidth: changeText.implicitWidth + 16
                implicitHeight: 36
                Accessible.role: Accessible.Button
                Accessible.name: "Change"
                TapKeys.onTapped: clicked()
                onClicked: sheet.close("editProfile")
                contentItem: Text {
                    id: changeText
                    text: "Change"
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale; font.weight: Font.DemiBold
                    color: change.enabled ? AppColors.accentBlue : AppColors.textTertiary
                }
                ZvFocusRing { cornerRadius: 8 }
            }
        }
    }
    Text {
        objectName: "interviewError"
        visible: !sheet.done && call.error !== ""
        Layout.fillWidth: true
        text: call.error
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppColors.accentRed
        font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
    }
    ZvPrimaryButton {
        objectName: "interviewMainButton"
        visible: !sheet.done
        Layout.fillWidth: true
        label: !sheet.hasMobile ? "Add my mobile number" : (call.requesting ? "Requesting…" : "Request a call")
        onTap: sheet.hasMobile ? call.request() : sheet.close("editProfile")
    }

    // Done: the thanks and the number to keep free.
    Rectangle {
        visible: sheet.done
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 8
        implicitWidth: 56; implicitHeight: 56; radius: 28
        color: AppColors.accentGreen
        Text { anchors.centerIn: parent; text: "check"; font.family: "Material Icons Round"; font.pixelSize: 30; color: "white" }
    }
    Text {
        objectName: "interviewDone"
        visible: sheet.done
        Layout.fillWidth: true
        text: call.doneMessage
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.bold: true
        color: AppColors.textPrimary
    }
    Text {
        objectName: "interviewReachable"
        visible: sheet.done && call.reachableText !== ""
        Layout.fillWidth: true
        text: call.reachableText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale
        color: AppColors.textSecondary
    }
    ZvPrimaryButton {
        objectName: "interviewDoneButton"
        visible: sheet.done
        Layout.fillWidth: true
        label: "Done"
        onTap: sheet.close(undefined)
    }
}
