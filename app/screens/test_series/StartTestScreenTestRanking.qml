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
    // The page comes in with its questions rather than a spinner.
    readonly property bool entryReady: !runState.isLoading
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
    readonly property var popups: popupsLater.item
    readonly property bool dialogOpen: languageList.opened || (popups !== null && popups.dialogOpen)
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
    // A finished attempt that never reached the service is offered first,
    // again after each send that fails, until it is sent or put aside.
    Connections {
        target: runState
        function onChanged() {
            if (runState.hasPendingSubmission) {
                const dialog = popupsLater.now().pendingSubmitDialog
                if (!dialog.opened && !dialog.sending) dialog.open()
            } else if (screen.popups) {
                screen.popups.pendingSubmitDialog.sending = false
            }
        }
    }
    // The keys act on the screen whenever nothing covers it.
    // A control that keeps the focus stays focused; focus elsewhere, on a
    // control no longer shown (the error view's "Try again" once the paper
    // is in would take Enter and load it again), or on a page that has left
    // the screen, comes back to the screen.
    function refocus() {
        if (!visible || dialogOpen || drawerOpen) return
        if (!ZvKit.keysShownWithin(screen)) forceActiveFocus()
    }
    Connections {
        target: runState
        function onChanged() { Qt.callLater(screen.refocus) }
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
        color: AppColors.testBar
        z: 2

        T.ToolButton {
            id: backButton
            objectName: "backButton"
            anchors.verticalCenter: parent.verticalCenter
            x: 4
            width: 48; height: 48
            focusPolicy: Qt.TabFocus
            TapKeys.onTapped: clicked()
            Accessible.name: "Back"
            onClicked: runState.backPressed()
            contentItem: Text {
                text: "arrow_back"; font.family: "Material Icons Round"; font.pixelSize: 24
                color: "white"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle { radius: 24; color: backButton.hovered ? "#22FFFFFF" : "transparent" }
            ZvFocusRing { cornerRadius: 21 }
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
                focusPolicy: Qt.TabFocus
                TapKeys.onTapped: clicked()
                Accessible.name: runState.paused ? "Resume test" : "Pause test"
                onClicked: runState.togglePause()
                contentItem: Text {
                    text: runState.paused ? "play_circle_outline" : "pause_circle_outline"
                    font.family: "Material Icons Round"; font.pixelSize: 26; color: "white"
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle { radius: 22; color: pauseButton.hovered ? "#22FFFFFF" : "transparent" }
                ZvFocusRing { cornerRadius: 19 }
                C.ToolTip.visible: hovered
                C.ToolTip.text: runState.paused ? "Resume test" : "Pause test"
            }

            T.AbstractButton {
                id: languageChoice
                objectName: "languageChoice"
                visible: !runState.isLoading && runState.hasHindi && runState.isQuestionAvailable
                anchors.verticalCenter: parent.verticalCenter
                width: langRow.implicitWidth + 16; height: 32
                enabled: !runState.paused
                focusPolicy: Qt.TabFocus
                TapKeys.onTapped: clicked()
                Accessible.role: Accessible.Button
                Accessible.name: "Question language " + runState.selectedLanguage
                onClicked: languageList.open()
                background: Rectangle { radius: 5; color: "transparent"; border.color: "white"; border.width: 1 }
                ZvFocusRing { cornerRadius: 5 }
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
                // The open list of the languages the test offers; it opens
                // on the chosen one, Up and Down move, Enter picks.
                T.Popup {
                    id: languageList
                    objectName: "languageList"
                    // Its parent item arrives after creation.
                    y: parent ? parent.height + 4 : 0
                    width: 72
                    padding: 4
                    focus: true
                    onOpened: {
                        const i = runState.languageList.indexOf(runState.selectedLanguage)
                        const item = languageRepeater.itemAt(Math.max(0, i))
                        if (item) item.forceActiveFocus(Qt.TabFocusReason)
                    }
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    background: Rectangle { radius: 5; color: AppTheme.data.dialogBackground; border.color: "#9E9E9E" }
                    contentItem: Column {
                        Repeater {
                            id: languageRepeater
                            model: runState.languageList
                            T.AbstractButton {
                                id: languageOption
                                required property string modelData
                                required property int index
                                objectName: "languageOption_" + modelData
                                width: 64; height: 32
                                focusPolicy: Qt.TabFocus
                                TapKeys.onTapped: clicked()
                                Keys.onUpPressed: if (index > 0) languageRepeater.itemAt(index - 1).forceActiveFocus(Qt.TabFocusReason)
                                Keys.onDownPressed: if (index < languageRepeater.count - 1) languageRepeater.itemAt(index + 1).forceActiveFocus(Qt.TabFocusReason)
                                Accessible.role: Accessible.Button
                                Accessible.name: modelData
                                onClicked: { languageList.close(); runState.changeLanguage(modelData) }
                                background: Rectangle { radius: 4; color: languageOption.modelData === runState.selectedLanguage ? "#332196F3" : "transparent" }
                                contentItem: Text {
                                    text: languageOption.modelData
                                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                    font.bold: true; font.pixelSize: 13
                                    color: AppTheme.data.ink
                                }
                                ZvFocusRing { cornerRadius: 4 }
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

            // The chips wrap onto more rows rather than run off the edge:
            // every section stays in sight.
            Flow {
                id: sectionStrip
                objectName: "sectionStrip"
                width: parent.width
                leftPadding: 8; rightPadding: 8; topPadding: 8; bottomPadding: 8
                spacing: 8
                Repeater {
                    model: runState.sectionCount
                    T.AbstractButton {
                        id: chip
                        required property int index
                        objectName: "sectionChip" + index
                        readonly property bool current: (screen.revision, index === runState.sectionIndex)
                        height: 32
                        width: Math.min(sectionStrip.width - 16, chipText.implicitWidth)
                        focusPolicy: Qt.TabFocus
                        TapKeys.onTapped: clicked()
                        Accessible.role: Accessible.Button
                        Accessible.name: runState.sectionName(index)
                        onClicked: runState.onTapSection(index)
                        background: Rectangle {
                            radius: 16
                            color: chip.current ? screen.navy : "transparent"
                            border.color: chip.current ? screen.navy : (screen.dark ? "white" : screen.navy)
                            border.width: 1
                        }
                        contentItem: Text {
                            id: chipText
                            text: runState.sectionName(chip.index)
                            leftPadding: 12; rightPadding: 12
                            elide: Text.ElideRight
                            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 13
                            color: chip.current || screen.dark ? "white" : screen.navy
                        }
                        ZvFocusRing { cornerRadius: 16 }
                    }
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
                    built: screen.inWindow && (screen.pagesNear || index === runState.questionIndex)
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
                // The light bar's veil of navy over the page, mixed once into
                // one opaque colour rather than blended on every frame.
                color: screen.dark ? AppColors.testBar
                                   : Qt.tint(screen.color, Qt.rgba(0x15 / 255, 0x1F / 255, 0x42 / 255, 0.2))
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
                focusPolicy: Qt.TabFocus
                TapKeys.onTapped: clicked()
                Accessible.name: "Question palette"
                onClicked: if (!runState.paused) popupsLater.now().drawer.open()
                contentItem: Text {
                    text: "list"; font.family: "Material Icons Round"; font.pixelSize: 24; color: "white"
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle { radius: 24; color: screen.navy; opacity: runState.paused ? 0.5 : 1 }
                ZvFocusRing { cornerRadius: 24 }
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
                                               || instructionsDialog.opened || paperDialog.opened || pendingSubmitDialog.opened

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

            CustomAlertDialog {
                id: sectionDialog
                objectName: "submitSectionDialog"
                property bool fromSideBar: false
                backgroundColor: AppTheme.data.dialogBackground
                title: "Submit section?"
                message: "Are you sure you want to submit this section?"
                closePolicy: T.Popup.NoAutoClose
                onNo: close()
                onYes: runState.submitSectionConfirmed(fromSideBar)
            }

            CustomAlertDialog {
                id: pauseDialog
                objectName: "pauseDialog"
                backgroundColor: AppTheme.data.dialogBackground
                title: "Pause test?"
                message: "Are you sure you want to pause and close this test?"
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
                // Laid out when it opens, in the language chosen by then.
                onAboutToShow: html = runState.instructionsHtml()
                isLight: screen.isLight
            }

            TestQuestionPaperDialog {
                id: paperDialog
                testState: runState
                isLight: screen.isLight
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
