import QtQuick
import QtQuick.Templates as T
import Zolvani

// The challenge's modal dialogs: neither a tap outside nor the back action
// closes them. With `busy` it shows the spinner and its text only.
T.Popup {
    ChallengeTones { id: tones }
    id: dialog
    property bool shown: false
    property bool busy: false
    property string glyph
    property color accent: tones.accentGold
    property string title
    property string message
    // The popup lives on the window's overlay: its colours are resolved here.
    readonly property bool dark: AppColors.dark
    default property alias actions: actionColumn.data
    // Escape never closes the dialog by itself: the page says what it means.
    signal escapePressed()
    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown) open()
    modal: true
    focus: true
    closePolicy: T.Popup.NoAutoClose
    parent: T.Overlay.overlay
    width: Math.min(380, (parent ? parent.width : 380) - 40)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    x: ((parent ? parent.width : width) - width) / 2
    y: ((parent ? parent.height : height) - height) / 2
    padding: 24
    T.Overlay.modal: Rectangle { color: Qt.rgba(0x0C / 255, 0x0C / 255, 0x0E / 255, 0.45) }
    background: Rectangle { radius: 24; color: dialog.dark ? "#2A2A2E" : "#FFFFFF" }
    // The keyboard lands on the first action with its ring shown, so the
    // student sees what Enter will do before pressing it.
    onOpened: {
        const first = firstAction()
        if (first) first.forceActiveFocus(Qt.TabFocusReason)
        else contentItem.forceActiveFocus()
    }
    function firstAction() {
        return actionColumn.children.length > 0 && actionColumn.children[0].tap ? actionColumn.children[0] : null
    }
    function answerKey() {
        const first = firstAction()
        if (first) first.tap()
    }
    contentItem: FocusScope {
        implicitHeight: column.implicitHeight
        // Only a fresh press answers: a key still held from the action that
        // opened the dialog must not choose where the student goes.
        TapKeys.onTapped: dialog.answerKey()
        Keys.onEscapePressed: event => { if (!event.isAutoRepeat) dialog.escapePressed() }
        Column {
            id: column
            width: parent.width
            spacing: 12
            ZvSpinner { visible: dialog.busy; anchors.horizontalCenter: parent.horizontalCenter; size: 28; color: dialog.dark ? "#F5F3EE" : "#16140F" }
            Rectangle {
                visible: !dialog.busy
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56; height: 56; radius: 28
                color: Qt.rgba(dialog.accent.r, dialog.accent.g, dialog.accent.b, dialog.dark ? 0.2 : 0.12)
                Text {
                    anchors.centerIn: parent
                    text: dialog.glyph
                    font.family: "Material Icons Round"; font.pixelSize: 28
                    color: dialog.accent
                }
            }
            ChallengeDisplayText {
                visible: !dialog.busy
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: dialog.title.toUpperCase()
                size: 24; spacing: 1.0
                color: dialog.dark ? "#F5F3EE" : "#16140F"
            }
            Text {
                objectName: "challengeDialogMessage"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: dialog.message
                font.family: "Poppins"; font.pixelSize: 14; lineHeight: 1.35
                color: dialog.dark ? "#B4B2A9" : "#8A857B"
            }
            Column {
                id: actionColumn
                width: parent.width
                spacing: 10
            }
        }
    }
}
