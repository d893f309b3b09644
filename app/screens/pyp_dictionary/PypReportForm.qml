import QtQuick
import QtQuick.Controls
import Zolvani

// Reporting a word: one reason and a few words of feedback.
Column {
    id: form
    objectName: "pypReportForm"
    property var viewModel: null
    property string wordId
    property string name
    property string reason: ""
    readonly property bool submitting: viewModel !== null && viewModel.reporting.indexOf(wordId) >= 0
    signal close()
    width: parent ? parent.width : 0
    padding: 16
    spacing: 12

    Connections {
        target: form.viewModel
        function onReportFiled(id) { if (id === form.wordId) form.close() }
    }

    EditorialSheetTitle { width: form.width - 32; title: "Report “" + form.name + "”"; onClose: form.close() }
    Text { text: "What's wrong with this word?"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textSecondary }
    Flow {
        width: form.width - 32
        spacing: 8
        Repeater {
            model: ["Wrong Meaning", "Wrong Synonyms", "Wrong Antonyms", "Wrong Example", "Wrong Usage"]
            delegate: ZvChoiceChip {
                required property string modelData
                objectName: "reportReason_" + modelData
                label: modelData
                selected: form.reason === modelData
                onTap: form.reason = modelData
            }
        }
    }
    Text { text: "Feedback"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textSecondary }
    ScrollView {
        width: form.width - 32
        height: 84
        TextArea {
            id: field
            objectName: "reportFeedback"
            placeholderText: "Tell us what should change"
            wrapMode: TextEdit.Wrap
            font.family: "Poppins"; font.pixelSize: 14
            color: AppColors.textPrimary
            placeholderTextColor: AppColors.textTertiary
            background: Rectangle { radius: 12; color: AppColors.dark ? AppColors.softBg : "#F4F3F0"; border.width: 1; border.color: field.activeFocus ? AppColors.textPrimary : AppColors.borderLight }
        }
    }
    Row {
        spacing: 10
        ZvOutlinedButton { width: (form.width - 42) * 2 / 5; label: "Cancel"; onClicked: form.close() }
        ZvPrimaryButton {
            objectName: "reportSubmit"
            width: (form.width - 42) * 3 / 5
            label: form.submitting ? "Submitting…" : "Submit"
            opacity: form.submitting ? 0.35 : 1
            onClicked: form.viewModel.report(form.wordId, form.reason, field.text)
        }
    }
}
