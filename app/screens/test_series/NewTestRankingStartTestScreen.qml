import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Zolvani

// The exam-screen layout, laid out like the real computer-based exams: a
// header with back, zoom, pause and "Time Left"; the action bar of three
// buttons; the section tabs with the answered total; one page per
// question; the question palette in a drawer. Everything it decides is in
// NewTestRankingStartTestScreenState; this file only lays it out.
Rectangle {
    id: screen
    objectName: "newTestRankingStartTestScreen"

    property string language: ""
    property string testId
    property var batchId
    property var scopeId
    property var courseId
    property var analysisDate
    property var categoryId
    property var packageId
    property string testType
    property bool isTestGenerator: false
    property int pattern: 1
    property var testInstruction
    property bool isResume: false

    readonly property bool dark: AppColors.dark
    // The page comes in with its questions rather than a spinner.
    readonly property bool entryReady: !runState.isLoading
    readonly property bool isLight: !dark
    readonly property color navy: "#151F42"
    readonly property color ink: isLight ? "black" : "white"
    property int revision: 0
    readonly property bool running: !runState.isLoading && runState.isQuestionAvailable
    readonly property var popups: popupsLater.item
    readonly property bool dialogOpen: popups !== null && popups.dialogOpen
    readonly property bool drawerOpen: popups !== null && popups.drawer.opened

    color: AppColors.backgroundColor
    focus: true

    // The page host puts the screen into the window only once it has
    // loaded, and question content laid out before that would be laid out
    // again there: the pages build their content once the screen is in the
    // window. The first frame that shows the test builds only the question
    // on screen; the pages beside it are built once that frame is drawn.
    readonly property bool inWindow: Window.window !== null
    property bool pagesNear: false
    Connections {
        target: screen.Window.window
        enabled: screen.entryReady && !screen.pagesNear
        function onFrameSwapped() { screen.pagesNear = true }
    }

    NewTestRankingStartTestScreenState {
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
        instructions: screen.testInstruction === undefined ? null : screen.testInstruction
        isPause: screen.isResume

        onPagerMoveRequested: (index, durationMs) => pager.moveTo(index, durationMs)
        onDrawerCloseRequested: if (screen.popups) screen.popups.drawer.close()
        onPaletteRequested: {
            const drawer = popupsLater.now().drawer
            drawer.opened ? drawer.close() : drawer.open()
        }
        onSubmitSectionDialogRequested: fromSideBar => {
            const dialog = popupsLater.now().sectionDialog
            dialog.fromSideBar = fromSideBar
            dialog.open()
        }
        onSubmitSectionDialogCloseRequested: if (screen.popups) screen.popups.sectionDialog.close()
        onSubmitDialogRequested: timeUp => {
            const popups = popupsLater.now()
            popups.drawer.close()
            popups.reviewDialog.autoSubmit = timeUp
            popups.reviewDialog.open()
        }
        onPauseDialogRequested: popupsLater.now().pauseDialog.open()
        onReportSheetRequested: report => screen.showZvReportQuestionSheet(report)
        onCloseRequested: belowResult => {
            Responsive.restorePortraitLock()
            runState.leaveScreen(belowResult)
        }
    }
    Connections {
        target: runState.provider
        function onChanged() { screen.revision++ }
    }
    Connections {
        target: runState
        function onChanged() {
            if (runState.hasPendingSubmission) {
                const dialog = popupsLater.now().pendingSubmitDialog
                if (!dialog.opened && !dialog.sending) dialog.open()
            } else if (screen.popups) {
                screen.popups.pendingSubmitDialog.sending = false
            }
            Qt.callLater(screen.refocus)
        }
    }
    // A control that keeps the focus stays focused; focus elsewhere, on a
    // control no longer shown (the error view's "Try again" once the paper
    // is in would take Enter and load it again), or on a page that has left
    // the screen, comes back to the screen.
    function refocus() {
        if (!visible || dialogOpen || drawerOpen) return
        if (!ZvKit.keysShownWithin(screen)) forceActiveFocus()
    }
    onDialogOpenChanged: refocus()
    T.StackView.onActivated: refocus()
    Component.onCompleted: {
        screen.forceActiveFocus()
        runState.start()
    }

    PopScope {
        canPop: false
        onPopRefused: runState.backPressed()
    }

    // --- keyboard: the whole test without a mouse. Keys reach the screen
    // when no control under the focus took them; a dialog, a menu or the
    // drawer holds the focus while open, so they answer their own keys.
    Keys.onPressed: event => {
        if (!screen.visible || screen.dialogOpen || screen.drawerOpen) return
        if (runState.onKeyPressed(event.key, event.modifiers, event.text, event.isAutoRepeat)) event.accepted = true
    }

    // --- header
    Rectangle {
        id: header
        objectName: "testHeader"
        width: parent.width
        height: 56
        color: AppColors.backgroundColor
        z: 2

        component HeaderIcon: T.ToolButton {
            id: headerIcon
            property string glyph
            property string tip
            width: 44; height: 44
            focusPolicy: Qt.TabFocus
            TapKeys.onTapped: clicked()
            Accessible.name: tip
            contentItem: Text {
                text: headerIcon.glyph; font.family: "Material Icons Round"; font.pixelSize: 24
                color: screen.ink
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle { radius: 22; color: headerIcon.hovered ? (screen.isLight ? "#14000000" : "#22FFFFFF") : "transparent" }
            ZvFocusRing { cornerRadius: 19 }
            C.ToolTip.visible: hovered && tip !== ""
            C.ToolTip.text: tip
        }

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            HeaderIcon { objectName: "backButton"; glyph: "arrow_back"; tip: "Back"; onClicked: runState.backPressed() }
            HeaderIcon { objectName: "zoomInButton"; glyph: "add"; tip: "Zoom +"; onClicked: runState.zoomIn() }
            HeaderIcon { objectName: "zoomOutButton"; glyph: "remove"; tip: "Zoom -"; onClicked: runState.zoomOut() }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            HeaderIcon {
                objectName: "pauseButton"
                visible: runState.canPause && screen.running
                anchors.verticalCenter: parent.verticalCenter
                glyph: runState.paused ? "play_circle_outline" : "pause_circle_outline"
                tip: runState.paused ? "Resume test" : "Pause test"
                onClicked: runState.togglePause()
            }
            Column {
                objectName: "testClock"
                visible: screen.running
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Time Left"
                    font.bold: true; font.pixelSize: 12
                    color: screen.ink
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: clockText.implicitWidth + 12; height: clockText.implicitHeight + 4
                    color: "#F5F5AE"
                    Text {
                        id: clockText
                        objectName: "clockText"
                        anchors.centerIn: parent
                        text: runState.clockText(TimerProvider.remainingSeconds)
                        color: "#F44336"; font.bold: true; font.pixelSize: 16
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
            id: loaded
            anchors.fill: parent
            visible: screen.running

            // The action bar above the question.
            Row {
                id: actionBar
                objectName: "actionBar"
                y: 8
                x: 8
                width: parent.width - 16
                height: 44
                spacing: 8
                readonly property real cell: (width - 2 * spacing) / 3
                component ActionButton: T.Button {
                    id: action
                    property bool outlined: false
                    width: actionBar.cell
                    height: actionBar.height
                    focusPolicy: Qt.TabFocus
                    TapKeys.onTapped: clicked()
                    Accessible.name: text
                    opacity: enabled ? 1 : 0.5
                    ZvFocusRing { cornerRadius: 0 }
                    contentItem: Text {
                        text: action.text
                        wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 12
                        color: action.outlined && screen.isLight ? screen.navy : "white"
                    }
                    background: Rectangle {
                        color: action.outlined ? (screen.isLight ? "white" : screen.navy) : screen.navy
                        border.width: action.outlined ? 1 : 0
                        border.color: screen.isLight ? screen.navy : "white"
                    }
                }
                ActionButton {
                    objectName: "previousButton"
                    text: "Previous Question"
                    enabled: (screen.revision, runState.questionIndex !== 0)
                    onClicked: runState.onTapSavePrevious()
                }
                ActionButton {
                    objectName: "markButton"
                    text: "Mark & Save For Review"
                    outlined: true
                    enabled: !runState.paused
                    onClicked: runState.onTapMarked()
                }
                ActionButton {
                    objectName: "saveNextButton"
                    text: "Save & Next"
                    enabled: !runState.paused
                    onClicked: runState.onTapSaveNext()
                }
            }

            // The section tabs, the section's name and the answered total.
            Column {
                id: sectionHeader
                anchors.top: actionBar.bottom
                anchors.topMargin: 8
                width: parent.width
                // The tabs wrap onto more rows rather than run off the edge:
                // every section stays in sight.
                Flow {
                    id: sectionStrip
                    objectName: "sectionStrip"
                    width: parent.width
                    padding: 8
                    spacing: 10
                    Repeater {
                        model: runState.sectionCount
                        T.AbstractButton {
                            id: tab
                            required property int index
                            objectName: "sectionTab" + index
                            readonly property bool current: (screen.revision, index === runState.sectionIndex)
                            height: 36
                            width: Math.min(sectionStrip.width - 2 * sectionStrip.padding, Math.max(60, tabText.implicitWidth))
                            focusPolicy: Qt.TabFocus
                            TapKeys.onTapped: clicked()
                            Accessible.role: Accessible.Button
                            Accessible.name: tabText.text
                            onClicked: runState.onTapSection(index)
                            background: Rectangle { color: tab.current ? "#008000" : "#0000FF" }
                            contentItem: Text {
                                id: tabText
                                text: (screen.revision, runState.sectionName(tab.index))
                                leftPadding: 12; rightPadding: 12
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                font.pixelSize: 16
                                color: "white"
                            }
                            ZvFocusRing { cornerRadius: 0 }
                        }
                    }
                }
                Rectangle { width: parent.width; height: 1; color: screen.isLight ? "#D4CAB6" : "#55FFFFFF" }
                Item {
                    width: parent.width
                    height: 36
                    Text {
                        objectName: "sectionNameText"
                        anchors.left: parent.left; anchors.leftMargin: 8
                        anchors.right: totalText.left; anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: (screen.revision, runState.storedSectionName(runState.sectionIndex))
                        elide: Text.ElideRight
                        font.bold: true; font.pixelSize: 16
                        color: screen.ink
                    }
                    Text {
                        id: totalText
                        objectName: "totalAnsweredText"
                        anchors.right: parent.right; anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Total answered: " + runState.totalAnswered
                        font.bold: true; font.pixelSize: 16
                        color: screen.ink
                    }
                }
                Rectangle { width: parent.width; height: 1; color: screen.isLight ? "#D4CAB6" : "#55FFFFFF" }
            }

            ListView {
                id: pager
                objectName: "questionPager"
                anchors.top: sectionHeader.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                boundsBehavior: Flickable.StopAtBounds
                interactive: !runState.paused
                clip: true
                highlightMoveDuration: 250
                model: runState.questionCount
                function moveTo(index, durationMs) {
                    highlightMoveDuration = durationMs
                    currentIndex = index
                    if (durationMs === 0) positionViewAtIndex(index, ListView.Beginning)
                }
                onCurrentIndexChanged: if (currentIndex >= 0) runState.onPageShown(currentIndex)
                // A resized window keeps the current page in view.
                onWidthChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Beginning)
                delegate: ExamQuestionPage {
                    width: pager.width
                    height: pager.height
                    testState: runState
                    questionIndex: index
                    built: screen.inWindow && (screen.pagesNear || index === runState.questionIndex)
                    revision: screen.revision
                    isLight: screen.isLight
                }
            }

            T.RoundButton {
                id: paletteButton
                objectName: "paletteButton"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 16
                width: 56; height: 56
                focusPolicy: Qt.TabFocus
                TapKeys.onTapped: clicked()
                Accessible.name: "Question palette"
                onClicked: if (!runState.paused) popupsLater.now().drawer.open()
                contentItem: Text {
                    text: "list"; font.family: "Material Icons Round"; font.pixelSize: 26; color: "white"
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle { radius: 28; color: "#4CAF50"; opacity: runState.paused ? 0.5 : 1 }
                ZvFocusRing { cornerRadius: 28 }
                C.ToolTip.visible: hovered
                C.ToolTip.text: "Question palette"
            }
        }

        Column {
            objectName: "emptyTestView"
            anchors.centerIn: parent
            width: parent.width - 64
            visible: !runState.isLoading && !runState.isQuestionAvailable && !runState.hasError
            spacing: 8
            Text {
                width: parent.width
                text: "This test has no questions yet."
                font.pixelSize: 16; font.weight: Font.DemiBold
                color: AppColors.textPrimary
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: "Please try again later."
                font.pixelSize: 14
                color: AppColors.textSecondary
                horizontalAlignment: Text.AlignHCenter
            }
            ZvPrimaryButton {
                objectName: "goBackButton"
                anchors.horizontalCenter: parent.horizontalCenter
                label: "Go back"
                onTap: AppRouter.pop()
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

    // The palette and the dialogs: built once the first question is on
    // screen, or at once when one is wanted sooner.
    OnDemandLoader {
        id: popupsLater
        anchors.fill: parent
        wanted: screen.pagesNear
        sourceComponent: Item {
            property alias drawer: drawer
            property alias sectionDialog: sectionDialog
            property alias pauseDialog: pauseDialog
            property alias pendingSubmitDialog: pendingSubmitDialog
            property alias reviewDialog: reviewDialog
            readonly property bool dialogOpen: pauseDialog.opened || sectionDialog.opened || reviewDialog.opened
                                               || instructionsDialog.opened || pendingSubmitDialog.opened || symbolsDialog.opened

            ExamPaletteDrawer {
                id: drawer
                onClosed: screen.refocus()
                testState: runState
                revision: screen.revision
                isLight: screen.isLight
                onSymbols: if (runState.questionCount > 0) symbolsDialog.open()
                onInstructions: instructionsDialog.open()
                onSubmitSection: runState.changeSection(true)
                onSubmitTest: { drawer.close(); runState.openSubmitDialog(false) }
            }

            CustomAlertDialog {
                id: sectionDialog
                objectName: "submitSectionDialog"
                property bool fromSideBar: false
                backgroundColor: AppTheme.data.dialogBackground
                title: "Submit section?"
                message: "Are you sure you want to submit this section? You can't come back to it."
                closePolicy: T.Popup.NoAutoClose
                onNo: close()
                onYes: runState.submitSectionConfirmed(fromSideBar)
            }

            CustomAlertDialog {
                id: pauseDialog
                objectName: "pauseDialog"
                backgroundColor: AppTheme.data.dialogBackground
                title: "Pause test?"
                message: "Are you sure you want to pause and close this test? You can resume it later."
                closePolicy: T.Popup.NoAutoClose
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

            TestInstructionsDialog {
                id: instructionsDialog
                maximumWidth: 320
                closePolicy: T.Popup.NoAutoClose
                // Laid out when it opens, in the language chosen by then.
                onAboutToShow: html = runState.testInstructionHtml()
                isLight: screen.isLight
            }

            // The key to the palette's symbols.
            TestDesktopDialog {
                id: symbolsDialog
                objectName: "symbolsDialog"
                title: "Symbols"
                maximumWidth: 420
                closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
                Column {
                    width: parent.width
                    spacing: 10
                    Repeater {
                        model: [
                            { color: "#4CAF50", ink: "white", label: "Answered", marked: false },
                            { color: "#0000FF", ink: "white", label: "Not answered", marked: false },
                            { color: "#F44336", ink: "white", label: "Marked for review", marked: true },
                            { color: "#FFEB3B", ink: "black", label: "Answered and marked for review (will be evaluated)", marked: true },
                            { color: "#D6D6D6", ink: "black", label: "Not visited", marked: false }
                        ]
                        Row {
                            required property var modelData
                            spacing: 12
                            PaletteTile { color: modelData.color; textColor: modelData.ink; number: 1; marked: modelData.marked }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: symbolsDialog.width - 100
                                wrapMode: Text.Wrap
                                text: parent.modelData.label
                                textFormat: Text.PlainText
                                font.pixelSize: 14; color: AppTheme.data.ink
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: reportSheet
        ZvReportQuestionSheet {}
    }
    function showZvReportQuestionSheet(report) {
        ZvSheets.show(screen, reportSheet, report, {}, () => screen.refocus())
    }

    Rectangle {
        anchors.fill: parent
        visible: runState.pauseSaving
        color: "#66000000"
        z: 10
        SmallLoader { anchors.centerIn: parent }
        MouseArea { anchors.fill: parent }
    }
}
