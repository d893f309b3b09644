import QtQuick
import Zolvani

// The review dialog over a running test's state, wired as both test screens
// wire it, on a stage of its own.
Rectangle {
    id: root
    required property var testState
    // What the dialog last handed to the screen.
    property string lastResult: ""
    property int results: 0
    width: 800
    height: 700
    color: AppTheme.data.dialogBackground
    Connections {
        target: root.testState
        function onSubmitDialogRequested(timeUp) { reviewDialog.autoSubmit = timeUp; reviewDialog.open() }
    }
    ReviewTestDialogTestRanking {
        id: reviewDialog
        testState: root.testState
        onFinished: result => {
            root.lastResult = result
            root.results += 1
            root.testState.submitDialogClosed(result)
        }
        onResultRequested: kind => root.testState.openResult(kind)
    }
}
