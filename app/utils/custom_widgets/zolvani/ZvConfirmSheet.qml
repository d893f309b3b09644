import QtQuick
import QtQuick.Layouts
import Zolvani

// Yes-or-no content. ZvSheets.confirm opens it and maps the answer.
Column {
    id: confirm
    property string title
    property string message
    property string confirmLabel
    property string cancelLabel
    property bool confirmIsPrimary: false
    property bool destructive: false
    property var onConfirm
    property var onCancel
    readonly property var layoutOf: ZvKit.confirmLayout(confirmIsPrimary, destructive)
    width: parent ? parent.width : 360
    topPadding: 4
    spacing: 0
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    function _call(f) { if (typeof f === "function") f() }

    Text {
        objectName: "zvConfirmTitle"
        width: parent.width
        text: confirm.title
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold; lineHeight: 1.25
        color: confirm.AppColors.textPrimary
    }
    Item { width: 1; height: 4; visible: confirm.message !== "" }
    Text {
        objectName: "zvConfirmMessage"
        visible: confirm.message !== ""
        width: parent.width
        text: confirm.message
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 13; lineHeight: 1.45
        color: confirm.AppColors.textSecondary
    }
    Item { width: 1; height: 16 }
    RowLayout {
        width: parent.width
        spacing: 8
        ZvSoftButton {
            objectName: "zvConfirmSoft"
            Layout.fillWidth: true; Layout.preferredWidth: 1
            label: confirm.layoutOf.softConfirms ? confirm.confirmLabel : confirm.cancelLabel
            onTap: function() { confirm._call(confirm.layoutOf.softConfirms ? confirm.onConfirm : confirm.onCancel) }
        }
        ZvPrimaryButton {
            objectName: "zvConfirmPrimary"
            Layout.fillWidth: true; Layout.preferredWidth: 1
            danger: confirm.layoutOf.primaryDanger
            label: confirm.layoutOf.primaryConfirms ? confirm.confirmLabel : confirm.cancelLabel
            onTap: function() { confirm._call(confirm.layoutOf.primaryConfirms ? confirm.onConfirm : confirm.onCancel) }
        }
    }
}
