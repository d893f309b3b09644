import QtQuick
import QtQuick.Controls
import Zolvani

// The feedback on an editorial: a few lines of text, Cancel and Send.
Column {
    id: form
    objectName: "editorialFeedbackForm"
    property var reader: null
    signal close()
    width: parent ? parent.width : 0
    padding: 16
    spacing: 12

    Connections {
        target: form.reader
        function onFeedbackSent() { form.close() }
    }

    EditorialSheetTitle { width: form.width - 32; title: "Send feedback"; onClose: form.close() }
    Text {
        width: form.width - 32
        text: "Tell us what could be better about this editorial"
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 14
        color: AppColors.textSecondary
    }
    ScrollView {
        width: form.width - 32
        height: 130
        TextArea {
            id: field
            objectName: "editorialFeedbackField"
            focus: true
            placeholderText: "Your feedback"
            wrapMode: TextEdit.Wrap
            font.family: "Poppins"; font.pixelSize: 14
            color: AppColors.textPrimary
            placeholderTextColor: AppColors.textTertiary
            inputMethodHints: Qt.ImhNone
            background: Rectangle {
                radius: 12
                color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
                border.width: field.activeFocus ? 1.5 : 1
                border.color: field.activeFocus ? AppColors.textPrimary : AppColors.borderLight
            }
        }
    }
    Row {
        spacing: 10
        ZvOutlinedButton {
            objectName: "editorialFeedbackCancel"
            width: (form.width - 32 - 10) * 2 / 5
            label: "Cancel"
            onClicked: form.close()
        }
        ZvPrimaryButton {
            objectName: "editorialFeedbackSend"
            width: (form.width - 32 - 10) * 3 / 5
            label: form.reader && form.reader.sending ? "Sending…" : "Send"
            opacity: form.reader && form.reader.sending ? 0.35 : 1
            onClicked: form.reader.sendFeedback(field.text)
        }
    }
}
