import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Zolvani

// The classic exam screen: a slim header with back, pause, language and the
// clock; the section strip; one page per question; the action bar; the
// question palette in a drawer on the right. Everything it decides is in
// StartTestScreenTestRankingState; this file only lays it out.
Rectangle {
    id: screen
    objectName: "startTestScreenTestRanking"

    property string language: "English"
    property string testId
    property var batchId
    property var scopeId
    property var courseId
    property var analysisDate
    property var categoryId
    property var packageId
    property string testType
    property bool isTestGenerator: false
    property int pattern: 0
    property var testInstruction
    property bool isResume: false

    readonly property bool dark: AppColors.dark
    readonly property bool isLight: !dark
    readonly property color navy: "#151F42"
    // Raised on every change of the running state: elements that show one
    // question's answer bind to it.
    property int revision: 0
    readonly property bool dialogOpen: pauseDialog.opened || sectionDialog.opened || reviewDialog.opened || languageList.opened
                                       || instructionsDialog.opened || paperDialog.opened || pendingSubmitDialog.opened

    color: AppColors.backgroundColor
    focus: true

    StartTestScreenTestRankingState {
        id: runState
        objectName: "testState"
        language: screen.language
        testId: screen.testId
        batchId: screen.batchId
        scopeId: screen.scopeId
        courseId: screen.courseId
        analysisDate: screen.analysisDate
        categoryId: screen.categoryId
        packageId: screen.packageId
        testType: screen.testType
        isTestGenerator: screen.isTestGenerator
        pattern: screen.pattern
        instructions: screen.testInstruction
        isPause: screen.isResume

        onPagerMoveRequested: (index, durationMs) => pager.moveTo(index, durationMs)
        onDrawerCloseRequested: drawer.close()
        onSubmitSectionDialogRequested: fromSideBar => { sectionDialog.fromSideBar = fromSideBar; sectionDialog.open() }
        onSubmitSectionDialogCloseRequested: sectionDialog.close()
        onSubmitDialogRequested: timeUp => { drawer.close(); reviewDialog.autoSubmit = timeUp; reviewDialog.open() }
        onPauseDialogRequested: pauseDialog.open()
        onReportSheetRequested: report => screen.showZvReportQuestionSheet(report)
        onCloseRequested: belowResult => {
            Responsive.restorePortraitLock()
            AppRouter.pop()
            if (belowResult !== "") AppRouter.pop(belowResult)
        }
    }
    Connections {
        target: runState.provider
        function onChanged() { screen.revision++ }
    }
    // A finished attempt that never reached the service is offered first,
    // again after each send that fails, until it is sent or put aside.
    Connections {
        target: runState
        function onChanged() {
            if (runState.hasPendingSubmission && !pendingSubmitDialog.opened && !pendingSubmitDialog.sending)
                pendingSubmitDialog.open()
            if (!runState.hasPendingSubmission) pendingSubmitDialog.sending = false
        }
    }
    // The keys act on the screen whenever nothing covers it.
    function refocus() {
        if (visible && !activeFocus && !dialogOpen && !drawer.opened) forceActiveFocus()
    }
    Connections {
        target: runState
        function onChanged() { screen.refocus() }
    }
    onDialogOpenChanged: refocus()
    T.StackView.onActivated: refocus()

    Component.onCompleted: {
        screen.forceActiveFocus()
        runState.start()
    }

    // The system back action never closes the screen by itself.
    PopScope {
        canPop: false
        onPopRefused: runState.backPressed()
    }

    // --- keyboard: the whole test without a mouse
    readonly property bool keysLive: visible && runState.isQuestionAvailable && !runState.isLoading && !dialogOpen
    Shortcut { sequences: ["Right", "Return", "Enter"]; enabled: screen.keysLive && !drawer.opened; onActivated: runState.onTapSaveNext() }
    Shortcut { sequence: "Left"; enabled: screen.keysLive && !drawer.opened; onActivated: runState.onTapSavePrevious() }
    Shortcut { sequence: "Ctrl+M"; enabled: screen.keysLive && !drawer.opened; onActivated: runState.onTapMarked() }
    Shortcut { sequence: "Ctrl+Backspace"; enabled: screen.keysLive && !drawer.opened && runState.answerKind(runState.questionIndex) !== 2; onActivated: runState.onTapClearResponse() }
    Shortcut { sequences: ["Ctrl+P", "F2"]; enabled: screen.keysLive && !runState.paused; onActivated: drawer.opened ? drawer.close() : drawer.open() }
    Shortcut { sequence: "Escape"; enabled: screen.visible && !screen.dialogOpen; onActivated: drawer.opened ? drawer.close() : runState.backPressed() }
    Keys.onPressed: event => {
        if (!screen.keysLive || drawer.opened) return
        const q = runState.questionIndex
        const kind = runState.answerKind(q)
        if (kind === 2) {
            if (event.text.length === 1 && "0123456789.".indexOf(event.text) >= 0) { runState.onKeypadKey(event.text, q); event.accepted = true }
            else if (event.key === Qt.Key_Backspace) { runState.onKeypadKey("DEL", q); event.accepted = true }
            else if (event.key === Qt.Key_Delete) { runState.onKeypadKey("CE", q); event.accepted = true }
            else if (event.key === Qt.Key_Minus) { runState.onKeypadKey("+/-", q); event.accepted = true }
        } else if (kind !== 0) {
            const letters = "ABCDE"
            let option = 0
            if (event.key >= Qt.Key_1 && event.key <= Qt.Key_5) option = event.key - Qt.Key_0
            else if (event.text.length === 1 && letters.indexOf(event.text.toUpperCase()) >= 0) option = letters.indexOf(event.text.toUpperCase()) + 1
            if (option > 0 && option <= runState.optionCount(q)) { runState.onTapOption(option, q); event.accepted = true }
        }
    }

    // --- header
    Rectangle {
        id: header
        objectName: "testHeader"
        width: parent.width
        height: 56
        color: AppColors.testBar
        z: 2

        T.ToolButton {
            id: backButton
            objectName: "backButton"
            anchors.verticalCenter: parent.verticalCenter
            x: 4
            width: 48; height: 48
            focusPolicy: Qt.NoFocus
            onClicked: runState.backPressed()
            contentItem: Text {
                text: "arrow_back"; font.family: "Material Icons Round"; font.pixelSize: 24
                color: "white"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle { radius: 24; color: backButton.hovered ? "#22FFFFFF" : "transparent" }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            T.ToolButton {
                id: pauseButton
                objectName: "pauseButton"
                visible: runState.canPause
                width: 44; height: 44
                focusPolicy: Qt.NoFocus
                onClicked: runState.togglePause()
                contentItem: Text {
                    text: runState.paused ? "play_circle_outline" : "pause_circle_outline"
                    font.family: "Material Icons Round"; font.pixelSize: 26; color: "white"
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle { radius: 22; color: pauseButton.hovered ? "#22FFFFFF" : "transparent" }
                C.ToolTip.visible: hovered
                C.ToolTip.text: runState.paused ? "Resume test" : "Pause test"
            }

            Rectangle {
                id: languageChoice
                objectName: "languageChoice"
                visible: !runState.isLoading && runState.hasHindi && runState.isQuestionAvailable
                anchors.verticalCenter: parent.verticalCenter
                width: langRow.implicitWidth + 16; height: 32
                radius: 5; color: "transparent"; border.color: "white"; border.width: 1
                Row {
                    id: langRow
                    anchors.centerIn: parent
                    spacing: 4
                    Text { text: "translate"; font.family: "Material Icons Round"; font.pixelSize: 18; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        objectName: "languageValue"
                        text: runState.selectedLanguage
                        color: "white"; font.bold: true; font.pixelSize: 13
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !runState.paused
                    onClicked: languageList.open()
                }
                // The open list of the languages the test offers.
                T.Popup {
                    id: languageList
                    objectName: "languageList"
                    y: parent.height + 4
                    width: 72
                    padding: 4
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    background: Rectangle { radius: 5; color: AppTheme.data.dialogBackground; border.color: "#9E9E9E" }
                    contentItem: Column {
                        Repeater {
                            model: runState.languageList
                            Rectangle {
                                required property string modelData
                                objectName: "languageOption_" + modelData
                                width: 64; height: 32; radius: 4
                                color: modelData === runState.selectedLanguage ? "#332196F3" : "transparent"
                                Text {
                                    anchors.centerIn: parent
                                    text: parent.modelData
                                    font.bold: true; font.pixelSize: 13
                                    color: AppTheme.data.ink
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: { languageList.close(); runState.changeLanguage(parent.modelData) }
                                }
                            }
                        }
                    }
                }
            }

            Row {
                id: clock
                objectName: "testClock"
                visible: !runState.isLoading && runState.isQuestionAvailable
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                readonly property int seconds: TimerProvider.remainingSeconds
                readonly property var fields: runState.clockFields(seconds)
                Repeater {
                    model: 3
                    Row {
                        spacing: 2
                        Text {
                            visible: index > 0
                            text: ":"; color: "white"; font.bold: true; font.pixelSize: 14
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Rectangle {
                            width: 28; height: 26; radius: 4
                            color: "#33FFFFFF"
                            Text {
                                objectName: "clockField" + index
                                anchors.centerIn: parent
                                text: clock.fields[index]
                                color: "white"; font.bold: true; font.pixelSize: 14
                            }
                        }
                    }
                }
            }
        }
    }

    // --- body
    Item {
        id: body
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Item {
            id: running
            anchors.fill: parent
            visible: runState.isQuestionAvailable

            ListView {
                id: sectionStrip
                objectName: "sectionStrip"
                width: parent.width
                height: 48
                orientation: ListView.Horizontal
                spacing: 8
                leftMargin: 8; rightMargin: 8
                clip: true
                model: runState.sectionCount
                delegate: Rectangle {
                    objectName: "sectionChip" + index
                    readonly property bool current: (screen.revision, index === runState.sectionIndex)
                    y: (sectionStrip.height - height) / 2
                    height: 32
                    width: chipText.implicitWidth + 24
                    radius: 16
                    color: current ? screen.navy : "transparent"
                    border.color: current ? screen.navy : (screen.dark ? "white" : screen.navy)
                    border.width: 1
                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: runState.sectionName(index)
                        font.pixelSize: 13
                        color: parent.current || screen.dark ? "white" : screen.navy
                    }
                    MouseArea { anchors.fill: parent; onClicked: runState.onTapSection(index) }
                }
            }

            ListView {
                id: pager
                objectName: "questionPager"
                anchors.top: sectionStrip.bottom
                anchors.bottom: actionBar.top
                width: parent.width
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                boundsBehavior: Flickable.StopAtBounds
                interactive: !runState.paused
                clip: true
                highlightMoveDuration: 250
                model: runState.questionCount
                property bool programmatic: false
                function moveTo(index, durationMs) {
                    programmatic = true
                    highlightMoveDuration = durationMs
                    currentIndex = index
                    if (durationMs === 0) positionViewAtIndex(index, ListView.Beginning)
                    programmatic = false
                }
                onCurrentIndexChanged: if (currentIndex >= 0) runState.onPageShown(currentIndex)
                // A resized window keeps the current page in view.
                onWidthChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Beginning)
                delegate: TestQuestionPage {
                    width: pager.width
                    height: pager.height
                    testState: runState
                    questionIndex: index
                    revision: screen.revision
                    isLight: screen.isLight
                }
            }

            Rectangle {
                id: actionBar
                objectName: "actionBar"
                anchors.bottom: parent.bottom
                width: parent.width
                height: 60
                color: screen.dark ? AppColors.testBar : Qt.rgba(0x15 / 255, 0x1F / 255, 0x42 / 255, 0.2)
                readonly property bool numeric: (screen.revision, runState.answerKind(runState.questionIndex) === 2)
                readonly property real labelSize: Math.max(8, Math.min(12, (width - 48) / (numeric ? 3 : 4) / 9))
                Row {
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 8
                    readonly property real cell: (width - spacing * (actionBar.numeric ? 2 : 3)) / (actionBar.numeric ? 3 : 4)
                    TestFooterButton {
                        objectName: "previousButton"
                        width: parent.cell
                        text: "Previous Question"
                        labelSize: actionBar.labelSize
                        enabled: runState.questionIndex !== 0
                        onClicked: runState.onTapSavePrevious()
                    }
                    TestFooterButton {
                        objectName: "markButton"
                        width: parent.cell
                        text: "Mark & Save For Review"
                        labelSize: actionBar.labelSize
                        enabled: !runState.paused
                        onClicked: runState.onTapMarked()
                    }
                    TestFooterButton {
                        objectName: "clearResponseButton"
                        visible: !actionBar.numeric
                        width: parent.cell
                        text: "Clear Response"
                        labelSize: actionBar.labelSize
                        outlined: true
                        enabled: !runState.paused
                        onClicked: runState.onTapClearResponse()
                    }
                    TestFooterButton {
                        objectName: "saveNextButton"
                        width: parent.cell
                        text: "Save & Next"
                        labelSize: actionBar.labelSize
                        enabled: !runState.paused
                        onClicked: runState.onTapSaveNext()
                    }
                }
            }

            T.RoundButton {
                id: paletteButton
                objectName: "paletteButton"
                visible: !runState.isLoading && runState.isQuestionAvailable
                anchors.right: parent.right
                anchors.bottom: actionBar.top
                anchors.margins: 16
                width: 48; height: 48
                focusPolicy: Qt.NoFocus
                onClicked: if (!runState.paused) drawer.open()
                contentItem: Text {
                    text: "list"; font.family: "Material Icons Round"; font.pixelSize: 24; color: "white"
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle { radius: 24; color: screen.navy; opacity: runState.paused ? 0.5 : 1 }
                C.ToolTip.visible: hovered
                C.ToolTip.text: "Question palette"
            }
        }

        // Loaded, nothing to show, no error.
        Column {
            objectName: "emptyTestView"
            anchors.centerIn: parent
            visible: !runState.isLoading && !runState.isQuestionAvailable && !runState.hasError
            spacing: 8
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "This test has no questions yet."
                font.pixelSize: 14
                color: AppColors.textSecondary
                horizontalAlignment: Text.AlignHCenter
            }
            DialogTextButton {
                objectName: "goBackButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Go back"
                onClicked: AppRouter.pop()
            }
        }

        ZvLoadError {
            objectName: "loadErrorView"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            visible: !runState.isLoading && !runState.isQuestionAvailable && runState.hasError
            error: runState.errorMessage
            onRetry: runState.reload()
        }

        SmallLoader {
            objectName: "loadingIndicator"
            anchors.centerIn: parent
            visible: runState.isLoading
        }
    }

    // --- palette drawer
    TestPaletteDrawer {
        id: drawer
        onClosed: screen.refocus()
        testState: runState
        revision: screen.revision
        isLight: screen.isLight
        onQuestionPaper: if (runState.questionCount > 0) paperDialog.open()
        onInstructions: instructionsDialog.open()
        onSubmitSection: runState.changeSection(true)
        onSubmitTest: { drawer.close(); runState.openSubmitDialog(false) }
    }

    // --- dialogs
    CustomAlertDialog {
        id: sectionDialog
        objectName: "submitSectionDialog"
        property bool fromSideBar: false
        backgroundColor: AppTheme.data.dialogBackground
        title: "Submit section?"
        message: "Are you sure you want to submit this section?"
        closePolicy: T.Popup.CloseOnEscape
        onNo: close()
        onYes: runState.submitSectionConfirmed(fromSideBar)
    }

    CustomAlertDialog {
        id: pauseDialog
        objectName: "pauseDialog"
        backgroundColor: AppTheme.data.dialogBackground
        title: "Pause test?"
        message: "Are you sure you want to pause and close this test?"
        closePolicy: T.Popup.CloseOnEscape
        onNo: { close(); runState.pauseDialogNo() }
        onYes: { close(); runState.pauseDialogYes() }
    }

    CustomAlertDialog {
        id: pendingSubmitDialog
        objectName: "pendingSubmitDialog"
        property bool sending: false
        backgroundColor: AppTheme.data.dialogBackground
        title: "Submit your last attempt?"
        message: "Your last attempt of this test has not reached us yet. Submit it now?"
        closePolicy: T.Popup.NoAutoClose
        onNo: { close(); runState.dismissPendingSubmission() }
        onYes: { sending = true; close(); runState.submitPending(); sending = false }
    }

    ReviewTestDialogTestRanking {
        id: reviewDialog
        testState: runState
        onFinished: result => runState.submitDialogClosed(result)
        onResultRequested: kind => runState.openResult(kind)
    }

    Component {
        id: reportSheet
        ZvReportQuestionSheet {}
    }
    function showZvReportQuestionSheet(report) {
        ZvSheets.show(screen, reportSheet, report, {}, () => screen.refocus())
    }

    TestInstructionsDialog {
        id: instructionsDialog
        html: runState.instructionsHtml()
        isLight: screen.isLight
    }

    TestQuestionPaperDialog {
        id: paperDialog
        testState: runState
        isLight: screen.isLight
    }

    // Busy veil while a pause is being saved.
    Rectangle {
        anchors.fill: parent
        visible: runState.pauseSaving
        color: "#66000000"
        z: 10
        SmallLoader { anchors.centerIn: parent }
        MouseArea { anchors.fill: parent }
    }
}
