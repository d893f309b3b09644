import QtQuick
import QtQuick.Layouts
import Zolvani

// The grievance officer: the three steps to reach it while it is locked,
// or its contact once the window is open (`info` from ProfileGrievanceState.sheet()).
Column {
    id: body
    objectName: info.officer ? "grievanceOfficerSheet" : "grievanceLockedSheet"
    property var sheet
    property var info: ({})
    property var holder
    width: parent ? parent.width : 360
    spacing: 0

    component Line: Text {
        width: parent ? parent.width : 0
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: "Poppins"
        color: AppColors.textPrimary
    }
    component Step: Row {
        id: step
        property string title
        property string detail
        property bool done: false
        width: parent ? parent.width : 0
        spacing: 10
        Text {
            text: step.done ? "check_circle" : "radio_button_unchecked"
            textFormat: Text.PlainText
            font.family: "Material Icons Round"; font.pixelSize: 18 * AppTheme.textScale
            color: step.done ? "#1E9E5A" : AppColors.textTertiary
        }
        Column {
            width: step.width - 28
            Line { text: step.title; font.pixelSize: 13.5 * AppTheme.textScale; font.weight: Font.DemiBold }
            Line {
                objectName: "grievanceStepDetail"
                visible: step.detail !== ""
                text: step.detail
                font.pixelSize: 12 * AppTheme.textScale
                color: AppColors.textSecondary
            }
        }
    }

    Line {
        objectName: "grievanceHeading"
        text: body.info.officer ? body.info.heading : "Grievance officer"
        font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.Bold; font.letterSpacing: 0.5
        color: AppColors.textSecondary
    }
    Item { width: 1; height: 4 }

    // Locked: ask support first, then wait a day.
    Column {
        visible: !body.info.officer
        width: parent.width
        spacing: 0
        Line { text: "Try Chat with us first"; font.pixelSize: 18 * AppTheme.textScale; font.weight: Font.Bold }
        Item { width: 1; height: 6 }
        Line {
            text: "If Chat with us doesn't resolve your issue, you can reach the grievance officer here."
            font.pixelSize: 13 * AppTheme.textScale; lineHeight: 1.4
            color: AppColors.textSecondary
        }
        Item { width: 1; height: 14 }
        Step { objectName: "grievanceStepAsk"; title: "Ask your question in Chat with us"; done: body.info.asked === true }
        Item { width: 1; height: 10 }
        Step { objectName: "grievanceStepWait"; title: "Give us a day to resolve it"; detail: body.info.waitLine || "" }
        Item { width: 1; height: 10 }
        Step { title: "Then contact the grievance officer"; detail: "Open for one day" }
        Item { width: 1; height: 18 }
        ZvPrimaryButton {
            objectName: "grievanceChatButton"
            width: parent.width
            label: "Chat with us"
            glyph: "chat_bubble_outline"
            focus: !body.info.officer
            onTap: {
                if (body.sheet) body.sheet.done(undefined)
                body.holder.openSupportChat()
            }
        }
    }

    // Open: who the officer is and how to reach them.
    Column {
        visible: body.info.officer === true
        width: parent.width
        spacing: 0
        Line { objectName: "grievanceOfficerName"; text: body.info.name || ""; font.pixelSize: 18 * AppTheme.textScale; font.weight: Font.Bold }
        Item { width: 1; height: 6 }
        TextEdit {
            objectName: "grievanceOfficerEmail"
            width: parent.width
            readOnly: true; selectByMouse: true; activeFocusOnPress: false
            textFormat: TextEdit.PlainText; wrapMode: TextEdit.Wrap
            text: body.info.email || ""
            font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale
            color: AppColors.textPrimary
        }
        TextEdit {
            objectName: "grievanceOfficerPhone"
            visible: (body.info.phone || "") !== ""
            width: parent.width
            readOnly: true; selectByMouse: true; activeFocusOnPress: false
            textFormat: TextEdit.PlainText; wrapMode: TextEdit.Wrap
            text: body.info.phone || ""
            font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale
            color: AppColors.textPrimary
        }
        TextEdit {
            objectName: "grievanceOfficerAddress"
            visible: (body.info.address || "") !== ""
            width: parent.width
            readOnly: true; selectByMouse: true; activeFocusOnPress: false
            textFormat: TextEdit.PlainText; wrapMode: TextEdit.Wrap
            text: body.info.address || ""
            font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale
            color: AppColors.textSecondary
        }
        Item { width: 1; height: 18 }
        RowLayout {
            width: parent.width
            spacing: 8
            ZvPrimaryButton {
                objectName: "grievanceEmailButton"
                Layout.fillWidth: true
                label: "Email"
                glyph: "mail_outline"
                focus: body.info.officer === true
                onTap: body.holder.email()
            }
            ZvSoftButton {
                objectName: "grievanceCallButton"
                visible: (body.info.phone || "") !== ""
                Layout.fillWidth: true
                label: "Call"
                glyph: "phone"
                onTap: body.holder.call()
            }
        }
    }
    Item { width: 1; height: 8 }
}
