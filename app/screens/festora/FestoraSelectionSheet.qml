import QtQuick
import QtQuick.Layouts
import Zolvani

// A selected student's result, sent for an invite to the next ceremony:
// exam, year, rank if they like, and post. Closes once the service took it.
ColumnLayout {
    id: sheet
    objectName: "festoraSelectionSheet"
    property FestoraHubScreenState hub
    spacing: 8
    implicitWidth: 360

    FestoraSelectionForm {
        id: form
        objectName: "festoraSelectionForm"
        hub: sheet.hub
        onSent: {
            const s = ZvKit.sheetOf(sheet)
            if (s) s.done(true)
        }
    }
    function send() {
        // The keyboard leaves the fields before they lock.
        sheet.forceActiveFocus()
        form.submit()
    }

    ZvSheetHeader {
        Layout.fillWidth: true
        title: "Submit my selection"
        subtitle: form.subtitle
        showClose: true
    }
    ZvFieldLabel { text: "Exam" }
    FestoraSheetTextField {
        id: examField
        objectName: "festoraSelectionExam"
        Layout.fillWidth: true
        placeholderText: "SSC CGL"
        enabled: !form.submitting
        text: form.exam
        onTextChanged: if (text !== form.exam) form.exam = text
        onNext: yearField.forceActiveFocus()
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 8
            ZvFieldLabel { text: "Result year" }
            FestoraSheetTextField {
                id: yearField
                objectName: "festoraSelectionYear"
                Layout.fillWidth: true
                placeholderText: form.yearHint
                enabled: !form.submitting
                maximumLength: 4
                inputMethodHints: Qt.ImhDigitsOnly
                validator: RegularExpressionValidator { regularExpression: /[0-9]{0,4}/ }
                text: form.year
                onTextChanged: if (text !== form.year) form.year = text
                onNext: rankField.forceActiveFocus()
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 8
            ZvFieldLabel { text: "Rank (optional)" }
            FestoraSheetTextField {
                id: rankField
                objectName: "festoraSelectionRank"
                Layout.fillWidth: true
                placeholderText: "AIR 214"
                enabled: !form.submitting
                text: form.rank
                onTextChanged: if (text !== form.rank) form.rank = text
                onNext: postField.forceActiveFocus()
            }
        }
    }
    ZvFieldLabel { text: "Post selected for" }
    FestoraSheetTextField {
        id: postField
        objectName: "festoraSelectionPost"
        Layout.fillWidth: true
        placeholderText: "Tax Assistant"
        enabled: !form.submitting
        text: form.post
        onTextChanged: if (text !== form.post) form.post = text
        onNext: sheet.send()
    }
    Text {
        Layout.fillWidth: true
        text: "Our team checks your result and calls you with the invite."
        wrapMode: Text.Wrap
        color: AppColors.textSecondary
        font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale
    }
    ZvPrimaryButton {
        objectName: "festoraSelectionSubmit"
        Layout.fillWidth: true
        Layout.topMargin: 6
        label: form.submitting ? "Sending…" : "Submit"
        onTap: sheet.send()
    }
}
