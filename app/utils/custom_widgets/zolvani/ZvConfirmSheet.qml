import QtQuick
import QtQuick.Layouts
import Zolvani

// Yes-or-no content. ZvSheets.confirm opens it and maps the answer.
Column {
    id: body
    property string title
    property string message
    property string confirmLabel
    property string cancelLabel
    property bool confirmIsPrimary: false
    property bool destructive: false
    signal confirm()
    signal cancel()
    function acceptAction() { primaryButton.tap() }
    readonly property var layoutOf: ZvKit.confirmLayout(confirmIsPrimary, destructive)
    width: parent ? parent.width : 360
    topPadding: 4
    spacing: 0
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    Text {
        objectName: "zvConfirmTitle"
        width: parent.width
        text: body.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold; lineHeight: 1.25
        color: AppColors.textPrimary
    }
    Item { width: 1; height: 4; visible: body.message !== "" }
    Text {
        objectName: "zvConfirmMessage"
        visible: body.message !== ""
        width: parent.width
        text: body.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 13; lineHeight: 1.45
        color: AppColors.textSecondary
    }
    Item { width: 1; height: 16 }
    RowLayout {
        width: parent.width
        spacing: 8
        ZvSoftButton {
            objectName: "zvConfirmSoft"
            Layout.fillWidth: true; Layout.preferredWidth: 1
            label: body.layoutOf.softConfirms ? body.confirmLabel : body.cancelLabel
            onTap: body.layoutOf.softConfirms ? body.confirm() : body.cancel()
        }
        ZvPrimaryButton {
            id: primaryButton
            objectName: "zvConfirmPrimary"
            Layout.fillWidth: true; Layout.preferredWidth: 1
            danger: body.layoutOf.primaryDanger
            label: body.layoutOf.primaryConfirms ? body.confirmLabel : body.cancelLabel
            onTap: body.layoutOf.primaryConfirms ? body.confirm() : body.cancel()
        }
    }
}
