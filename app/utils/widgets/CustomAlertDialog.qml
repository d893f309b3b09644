import QtQuick
import QtQuick.Templates as T
import Zolvani

// The standard confirmation: title, message, then "No" and "Yes". The dialog
// does not close itself: the handlers of yes() and no() do. Callers keep it
// from closing on a tap outside. By keyboard it opens on "Yes" with its focus
// shown, Tab moves between the two, Enter presses the focused one and Escape
// answers "No".
T.Popup {
    id: dialog
    objectName: "customAlertDialog"

    property color backgroundColor: AppTheme.data.dialogBackground
    property string title
    property string message
    signal yes()
    signal no()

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
    onOpened: content.item.giveKeys()
    T.Overlay.modal: Rectangle { color: "#8A000000" }

    background: Rectangle {
        radius: 10
        border.width: 0
        color: dialog.backgroundColor
    }

    // Made while it is open: a screen holds several that most visits never
    // show, and each would otherwise be laid out as the screen is built.
    contentItem: Loader {
        id: content
        active: dialog.visible
        sourceComponent: DialogBody {
            function giveKeys() { yesButton.forceActiveFocus(Qt.TabFocusReason) }
            title: dialog.title
            message: dialog.message
            Keys.onEscapePressed: dialog.no()
            DialogTextButton {
                objectName: "noButton"
                text: "No"
                color: dialog.AppColors.accentBlue
                onClicked: dialog.no()
            }
            DialogTextButton {
                id: yesButton
                objectName: "yesButton"
                text: "Yes"
                color: dialog.AppColors.accentBlue
                onClicked: dialog.yes()
            }
        }
    }
}
