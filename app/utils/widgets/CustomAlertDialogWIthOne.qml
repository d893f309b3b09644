import QtQuick
import QtQuick.Templates as T
import Zolvani

// The notice: title, message and one "OK" button in the theme's button
// colour. The handler of ok() closes it; it opens with "OK" focused, so Enter
// and Escape both answer it.
T.Popup {
    id: dialog
    objectName: "customAlertDialogWithOne"

    property color backgroundColor: AppTheme.data.dialogBackground
    property string title
    property string message
    signal ok()

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 80 : 320, 400)
    // Templates leave the size to the style: content plus padding.
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    modal: true
    dim: true
    closePolicy: T.Popup.NoAutoClose
    focus: true
    padding: 24
    onOpened: okButton.forceActiveFocus(Qt.TabFocusReason)
    T.Overlay.modal: Rectangle { color: "#8A000000" }

    background: Rectangle {
        radius: 10
        border.width: 0
        color: dialog.backgroundColor
    }

    contentItem: DialogBody {
        title: dialog.title
        message: dialog.message
        Keys.onEscapePressed: dialog.ok()
        DialogTextButton {
            id: okButton
            objectName: "okButton"
            text: "OK"
            color: dialog.AppTheme.data.textButtonForeground
            onClicked: dialog.ok()
        }
    }
}
