import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// "New preset": a name of at most 24 characters and the minutes.
Column {
    id: body
    objectName: "focusPresetSheet"
    property var sheet
    property int minutes: 25
    width: parent ? parent.width : 360
    spacing: 10
    function acceptAction() { sheet.done({ name: nameField.text, minutes: minutesField.text }) }
    Text { textFormat: Text.PlainText; text: "New preset"; font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold; color: AppColors.textPrimary }
    Text { textFormat: Text.PlainText; text: "Name"; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
    C.TextField {
        id: nameField
        objectName: "focusPresetName"
        width: parent.width
        focus: true
        maximumLength: 24
        placeholderText: "e.g. Maths revision"
        inputMethodHints: Qt.ImhNone
        color: AppColors.textPrimary
        Component.onCompleted: forceActiveFocus()
        Keys.onReturnPressed: body.acceptAction()
        Keys.onEnterPressed: body.acceptAction()
    }
    Text { anchors.right: parent.right; textFormat: Text.PlainText; text: nameField.length + "/24"; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
    Text { textFormat: Text.PlainText; text: "Minutes"; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
    C.TextField {
        id: minutesField
        objectName: "focusPresetMinutes"
        width: parent.width
        text: String(body.minutes)
        validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
        inputMethodHints: Qt.ImhDigitsOnly
        color: AppColors.textPrimary
        Keys.onReturnPressed: body.acceptAction()
        Keys.onEnterPressed: body.acceptAction()
    }
    Text { textFormat: Text.PlainText; text: "5–180 minutes"; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
    Row {
        anchors.right: parent.right
        spacing: 10
        FocusButton { objectName: "focusPresetCancel"; compact: true; outlined: true; label: "Cancel"; onTapped: body.sheet.done(undefined) }
        FocusButton { objectName: "focusPresetSave"; compact: true; label: "Save"; onTapped: body.acceptAction() }
    }
}
