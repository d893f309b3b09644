import QtQuick
import QtQuick.Templates as T
import Zolvani

// Review before submitting: the state of every section and the choice to
// submit or to go back to the test. With the time up it submits at once.
// Neither a tap outside nor the back action closes it: the screen closes it
// with the submission's answer.
T.Popup {
    id: dialog
    objectName: "reviewDialog"
    required property var testState
    property bool timeUp: false
    property var rows: []
    readonly property bool busy: submitting
    property bool submitting: false

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(520, (parent ? parent.width : 400) - 32)
    modal: true
    dim: true
    closePolicy: T.Popup.NoAutoClose
    padding: 20
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    T.Overlay.modal: Rectangle { color: "#8A000000" }
    background: Rectangle { radius: 12; color: AppTheme.data.dialogBackground }

    onAboutToShow: {
        rows = testState.sectionSummary()
        submitting = false
        if (timeUp) submit()
    }
    function submit() {
        submitting = true
        testState.confirmSubmit(timeUp)
    }

    contentItem: Column {
        spacing: 12
        Text {
            objectName: "reviewTitle"
            width: parent.width
            text: dialog.timeUp ? "Time is up" : "Submit test?"
            font.bold: true; font.pixelSize: 20
            color: AppTheme.data.ink
        }
        Repeater {
            model: dialog.rows
            Column {
                required property var modelData
                width: parent.width
                spacing: 2
                Text { text: modelData.name; font.bold: true; font.pixelSize: 14; color: AppTheme.data.ink }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: AppColors.textSecondary
                    text: "Answered " + modelData.answered + "   Not Answered " + modelData.notAnswered
                          + "   Marked " + modelData.marked + "   Not Visited " + modelData.notVisited
                }
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            SmallLoader { anchors.verticalCenter: parent.verticalCenter; visible: dialog.submitting }
            DialogTextButton {
                objectName: "reviewBackButton"
                visible: !dialog.timeUp && !dialog.submitting
                text: "Back to test"
                onClicked: {
                    dialog.close()
                    dialog.testState.submitDialogClosed(String(Math.max(0, dialog.testState.totalTime)))
                }
            }
            DialogTextButton {
                objectName: "reviewSubmitButton"
                visible: !dialog.submitting
                text: "Submit Test"
                color: AppColors.accentBlue
                onClicked: dialog.submit()
            }
        }
    }
}
