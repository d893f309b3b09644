import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Layouts
import Zolvani

// The raise-ticket sheet: a topic, a subject, what happened and, if the
// student likes, one screenshot. Closes with the created ticket.
ColumnLayout {
    id: sheet
    objectName: "raiseTicketSheet"
    // Given by the opener: the help centre, which offers the topics and
    // takes the raised ticket.
    property HelpScreenState centre
    spacing: 10
    implicitWidth: 360

    RaiseTicketSheetState {
        id: form
        centre: sheet.centre
        onRaised: {
            const s = ZvKit.sheetOf(sheet)
            if (s) s.done(true)
        }
    }
    // The frame hands the opener's properties over once the sheet is built.
    onCentreChanged: if (centre) form.setup(centre.ticketTopics(), centre.chosenLabel)

    ZvSheetHeader {
        Layout.fillWidth: true
        title: "Raise a ticket"
        subtitle: form.subtitle
        showClose: true
    }
    HelpCaption { text: "Topic" }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            // The few topics of the catalogue, fixed while the sheet is open.
            model: form.topicLabels
            ZvChoiceChip {
                required property string modelData
                required property int index
                objectName: "raiseChip_" + modelData
                label: modelData
                fontSize: 12.5
                selected: form.chosenIndex === index
                onTap: form.choose(index)
            }
        }
    }
    HelpCaption { text: "Subject" }
    HelpTextField {
        id: subjectField
        objectName: "raiseSubject"
        Layout.fillWidth: true
        placeholderText: "e.g. Payment done but course not unlocked"
        maximumLength: 100
        text: form.subject
        onTextChanged: if (text !== form.subject) form.subject = text
        Keys.onReturnPressed: descriptionField.forceActiveFocus()
        Keys.onEnterPressed: descriptionField.forceActiveFocus()
    }
    HelpCaption { text: "Tell us what happened" }
    HelpTextArea {
        id: descriptionField
        objectName: "raiseDescription"
        Layout.fillWidth: true
        placeholderText: "What you did, what you expected and what you saw"
        minimumLines: 4; maximumLines: 6
        limit: 1000
        text: form.description
        onTextChanged: if (text !== form.description) form.description = text
    }
    Text {
        objectName: "raiseCounter"
        Layout.alignment: Qt.AlignRight
        text: form.description.length + "/1000"
        font.family: "Poppins"; font.pixelSize: 11
        color: AppColors.textSecondary
    }
    TicketScreenshotLine {
        Layout.fillWidth: true
        screenshot: form.screenshot
        busy: form.sending
        onPick: form.pickScreenshot()
        onRemove: form.removeScreenshot()
    }
    ZvPrimaryButton {
        objectName: "raiseTicketButton"
        Layout.fillWidth: true
        Layout.topMargin: 6
        label: form.sending ? "Raising…" : "Raise ticket"
        opacity: form.canSend ? 1 : 0.5
        onTap: form.raise()
    }
}
