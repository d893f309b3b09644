import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Zolvani

// The frame of both solution screens: app bar, body in its four states,
// section tabs, navigation bar, the palette button and drawer. `exam` picks
// the exam-screen layout. Everything it decides is in TestSolutionScreenState.
Rectangle {
    id: frame

    property string testId
    property var packageId
    property var categoryId
    property bool isTestGenerator: false
    property int pattern: 0
    property bool fromAnalysis: false
    property bool exam: false

    readonly property alias solution: review
    readonly property bool isLight: !AppColors.dark
    readonly property color navy: "#151F42"
    readonly property color pageInk: isLight ? "black" : "white"
    readonly property int revision: review.revision
    readonly property bool showsPalette: !review.isLoading && !review.hasSolutionMessage && review.isLoaded
    // The page comes in with its first answers rather than a spinner.
    readonly property bool entryReady: !review.isLoading
    // From the moment a popup shows: one still sliding in has the keys, and
    // the screen must not take them back (its page's own entry ending then
    // would), as the screen's keys are blocked under it.
    readonly property bool dialogOpen: (!!filterPopup && filterPopup.visible) || (!!paletteDrawer && paletteDrawer.visible)
    // Made with the rest of the screen once the requests are out.
    readonly property var paletteDrawer: chrome.item ? chrome.item.drawer : null
    readonly property var filterPopup: chrome.item ? chrome.item.filterDialog : null

    color: AppColors.backgroundColor
    focus: true

    TestSolutionScreenState {
        id: review
        objectName: "solutionState"
        testId: frame.testId
        packageId: frame.packageId
        categoryId: frame.categoryId
        isTestGenerator: frame.isTestGenerator
        pattern: frame.pattern
        fromAnalysis: frame.fromAnalysis
        examLayout: frame.exam
        devicePixelRatio: Screen.devicePixelRatio
        aspectRatio: frame.height > 0 ? frame.width / frame.height : 0.69

        onPagerMoveRequested: (index, durationMs) => { if (chrome.item) chrome.item.moveTo(index, durationMs) }
        onDrawerOpenRequested: if (frame.paletteDrawer) frame.paletteDrawer.open()
        onDrawerCloseRequested: if (frame.paletteDrawer) frame.paletteDrawer.close()
        onCloseRequested: { Responsive.restorePortraitLock(); AppRouter.pop() }
        onAnalysisRequested: analysisArguments => {
            Responsive.restorePortraitLock()
            if (!AppRouter.replaceWithPage("TestAnalysisScreen", analysisArguments))
                Utils.showToast("The analysis cannot be opened")
        }
        onReportSheetRequested: report => ZvSheets.show(frame, reportSheet, report, {}, () => frame.refocus())
    }

    property bool started: false
    Component.onCompleted: {
        Responsive.allowRotationOnTablet(Qt.size(width, height))
        review.start()
        ZvKit.nextTurn(frame, () => frame.started = true)
        forceActiveFocus()
    }
    function refocus() { if (visible && !activeFocus && !dialogOpen) forceActiveFocus() }
    // From a control of a page that has gone away (its `activeFocus` was
    // this screen's too).
    function takeKeys() { if (visible && !dialogOpen) forceActiveFocus() }
    onDialogOpenChanged: refocus()
    T.StackView.onActivated: refocus()

    // --- keyboard: review without a mouse
    // A screen sliding out is still visible, but its keys are no longer its
    // own: a solutions screen opened meanwhile has the same shortcuts, and
    // two of them enabled at once would both stay silent.
    readonly property bool keysHere: visible && T.StackView.status !== T.StackView.Deactivating
    readonly property bool keysLive: keysHere && review.isLoaded && !review.isLoading && !dialogOpen
    Shortcut { sequence: "Right"; enabled: frame.keysLive && review.canNext; onActivated: review.onTapPreviousNext(2) }
    Shortcut { sequence: "Left"; enabled: frame.keysLive && review.canPrevious; onActivated: review.onTapPreviousNext(1) }
    Shortcut { sequences: ["Ctrl+P", "F2"]; enabled: frame.keysHere && frame.showsPalette && !!frame.filterPopup && !frame.filterPopup.opened; onActivated: frame.paletteDrawer.opened ? frame.paletteDrawer.close() : review.openPalette() }
    Shortcut { sequence: "Ctrl+B"; enabled: frame.keysLive; onActivated: review.onTapBookmark() }
    Shortcut { sequence: "Ctrl+R"; enabled: frame.keysLive; onActivated: review.setReAttempt(!review.isReAttempt) }
    Shortcut { sequences: ["Ctrl+=", "Ctrl++"]; enabled: frame.exam && frame.keysHere; onActivated: review.zoomIn() }
    Shortcut { sequence: "Ctrl+-"; enabled: frame.exam && frame.keysHere; onActivated: review.zoomOut() }
    Shortcut { sequence: "Escape"; enabled: frame.keysHere && !(frame.filterPopup && frame.filterPopup.opened); onActivated: frame.paletteDrawer && frame.paletteDrawer.opened ? frame.paletteDrawer.close() : AppRouter.pop() }
    // Enter goes on only from the screen itself: a field or a button
    // under the focus (the value of a numerical re-attempt) has its own.
    TapKeys.enabled: frame.keysLive
    TapKeys.onTapped: if (Window.activeFocusItem === frame && review.canNext) review.onTapPreviousNext(2)
    Keys.onPressed: event => {
        if (!frame.keysLive || !review.isReAttempt) return
        const q = review.questionIndex
        const letters = "ABCDE"
        let option = 0
        if (event.key >= Qt.Key_1 && event.key <= Qt.Key_5) option = event.key - Qt.Key_0
        else if (event.text.length === 1 && letters.indexOf(event.text.toUpperCase()) >= 0) option = letters.indexOf(event.text.toUpperCase()) + 1
        if (option > 0 && option <= review.optionCount(q)) { review.onTapOption(option, q); event.accepted = true }
    }

    component BarButton: T.ToolButton {
        id: barButton
        property string glyph
        property color ink: "white"
        property string tip
        width: 40; height: 40
        focusPolicy: Qt.NoFocus
        contentItem: Text {
            text: barButton.glyph; font.family: "Material Icons Round"; font.pixelSize: 24
            color: barButton.ink; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle { radius: 20; color: barButton.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.2) : "transparent" }
        C.ToolTip.visible: hovered && tip !== ""
        C.ToolTip.text: tip
    }

    component NavButton: T.Button {
        id: navButton
        property color ink: "white"
        width: 100; height: 38
        focusPolicy: Qt.NoFocus
        opacity: enabled ? 1 : 0.4
        contentItem: Text {
            text: navButton.text; color: navButton.ink
            font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle { radius: 8; color: "transparent"; border.width: 1; border.color: navButton.ink }
    }

    // Everything but the state and the keys is made once the requests are
    // out: the answers are on their way while the screen is built, not
    // asked for after it.
    Loader {
        id: chrome
        anchors.fill: parent
        active: frame.started
        sourceComponent: Item {
            readonly property alias drawer: drawer
            readonly property alias filterDialog: filterDialog
            function moveTo(index, durationMs) { loadedBody.moveTo(index, durationMs) }

            // --- app bar
            Rectangle {
                id: appBar
                objectName: "solutionAppBar"
                width: parent.width
                height: 56
                z: 2
                color: frame.exam ? AppColors.backgroundColor : AppColors.testBar
                readonly property color ink: frame.exam ? frame.pageInk : "white"

                BarButton {
                    id: back
                    objectName: "solutionBack"
                    x: 4; anchors.verticalCenter: parent.verticalCenter
                    glyph: "arrow_back"; ink: appBar.ink
                    onClicked: { Responsive.restorePortraitLock(); AppRouter.pop() }
                }
                Row {
                    visible: frame.exam
                    anchors.left: back.right; anchors.leftMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    BarButton { objectName: "zoomIn"; glyph: "add"; ink: appBar.ink; tip: "Zoom +"; onClicked: review.zoomIn() }
                    BarButton { objectName: "zoomOut"; glyph: "remove"; ink: appBar.ink; tip: "Zoom -"; onClicked: review.zoomOut() }
                }
                Row {
                    anchors.right: parent.right; anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    SolutionMenuButton {
                        objectName: "attemptPicker"
                        visible: review.attemptLabels.length > 0
                        anchors.verticalCenter: parent.verticalCenter
                        faceWidth: frame.exam ? 0 : 120
                        faceText: review.selectedAttemptIndex >= 0 ? review.attemptLabels[review.selectedAttemptIndex] : ""
                        lineColor: appBar.ink
                        entries: review.attemptLabels
                        currentIndex: review.selectedAttemptIndex
                        onChosen: index => review.selectAttempt(index)
                    }
                    SolutionMenuButton {
                        objectName: "appBarLanguageChoice"
                        visible: !frame.exam && !review.isLoading && review.languageList.length > 1
                        anchors.verticalCenter: parent.verticalCenter
                        faceIcon: "translate"
                        lineColor: "white"
                        entries: review.languageList
                        currentIndex: review.languageList.indexOf(review.selectedLanguage)
                        onChosen: index => review.changeLanguage(review.languageList[index])
                    }
                    T.Button {
                        id: analysisButton
                        objectName: "analysisButton"
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        visible: !review.isLoading
                        anchors.verticalCenter: parent.verticalCenter
                        height: 34
                        focusPolicy: Qt.NoFocus
                        onClicked: review.analysis()
                        contentItem: Text {
                            leftPadding: 10; rightPadding: 10
                            text: "Analysis"; color: appBar.ink
                            font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                            verticalAlignment: Text.AlignVCenter
                        }
                        background: Rectangle { radius: 6; color: analysisButton.hovered ? Qt.rgba(0.5, 0.5, 0.5, 0.2) : "transparent" }
                    }
                }
            }

            // --- body
            Item {
                id: body
                anchors.top: appBar.bottom
                anchors.bottom: parent.bottom
                width: parent.width

                // The spinner, the processing note and the error are made
                // only while they show: most screens never show the last two,
                // and the page comes in with its answers rather than a spinner.
                Loader {
                    active: review.isLoading
                    anchors.centerIn: parent
                    sourceComponent: ZvSpinner { objectName: "solutionSpinner" }
                }
                // A view that goes with the keys ("Check again" or "Try again"
                // pressed) leaves them in its Loader, where no key does
                // anything: the screen takes them back.
                Loader {
                    active: !review.isLoading && review.hasSolutionMessage
                    anchors.fill: parent
                    onActiveChanged: if (!active && activeFocus) frame.takeKeys()
                    sourceComponent: ResultProcessingView {
                        objectName: "solutionProcessing"
                        message: review.solutionMessage
                        onRetry: review.retrySolutionList()
                    }
                }
                Loader {
                    active: !review.isLoading && !review.hasSolutionMessage && !review.isLoaded
                    anchors.fill: parent
                    onActiveChanged: if (!active && activeFocus) frame.takeKeys()
                    sourceComponent: ZvLoadError {
                        objectName: "solutionLoadError"
                        error: review.loadError
                        onRetry: review.retryLoad()
                    }
                }

                // The question pages, the tabs and the bars.
                Item {
                    id: loadedBody
                    objectName: "solutionLoaded"
                    function moveTo(index, durationMs) { pager.moveTo(index, durationMs) }
                    visible: !review.isLoading && !review.hasSolutionMessage && review.isLoaded
                    anchors.fill: parent

                    // exam-screen: navigation first, then tabs, then the section row
                    Loader {
                        id: topNav
                        active: frame.exam
                        width: parent.width
                        height: active ? 56 : 0
                        sourceComponent: navigationBar
                    }
                    Rectangle {
                        id: tabs
                        objectName: "sectionTabs"
                        anchors.top: topNav.bottom
                        width: parent.width
                        height: 48
                        color: frame.exam ? AppColors.backgroundColor : Qt.rgba(0x15 / 255, 0x1F / 255, 0x42 / 255, 0.2)
                        ListView {
                            objectName: "sectionTabList"
                            anchors.fill: parent
                            anchors.margins: 6
                            orientation: ListView.Horizontal
                            // The current section's tab scrolls into view.
                            currentIndex: review.sectionIndex
                            highlightFollowsCurrentItem: true
                            highlightRangeMode: ListView.ApplyRange
                            preferredHighlightBegin: 0
                            preferredHighlightEnd: width
                            spacing: 8
                            clip: true
                            model: review.sectionCount
                            delegate: T.Button {
                                id: tab
                                required property int index
                                objectName: "sectionTab" + index
                                readonly property bool selected: index === review.sectionIndex
                                // A long name is cut: one tab never hides the others.
                                implicitWidth: Math.min(implicitContentWidth + leftPadding + rightPadding,
                                                        Math.max(120, ListView.view.width * 0.8))
                                height: 36
                                focusPolicy: Qt.NoFocus
                                onClicked: review.onTapSection(index)
                                contentItem: Text {
                                    leftPadding: 14; rightPadding: 14
                                    text: (frame.revision, review.sectionLabel(tab.index))
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    verticalAlignment: Text.AlignVCenter
                                    font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                                    color: frame.exam || tab.selected || !frame.isLight ? "white" : frame.navy
                                }
                                background: Rectangle {
                                    radius: 18
                                    color: tab.selected ? (frame.exam ? "#4CAF50" : frame.navy)
                                                        : (frame.exam ? frame.navy : "transparent")
                                    border.width: tab.selected ? 0 : 1
                                    border.color: frame.isLight ? frame.navy : "white"
                                }
                            }
                        }
                    }
                    Rectangle { id: tabRule; visible: frame.exam; anchors.top: tabs.bottom; width: parent.width; height: visible ? 1 : 0; color: Qt.rgba(0.62, 0.62, 0.62, 0.5) }
                    Item {
                        id: sectionRow
                        visible: frame.exam
                        anchors.top: tabRule.bottom
                        width: parent.width
                        height: visible ? 36 : 0
                        readonly property color ink: frame.isLight ? "#0000FF" : "white"
                        Text {
                            objectName: "sectionRowName"
                            x: 12; anchors.verticalCenter: parent.verticalCenter
                            width: parent.width / 2 - 12; elide: Text.ElideRight
                            text: review.sectionRowName
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 13; font.bold: true; color: sectionRow.ink
                        }
                        Text {
                            objectName: "totalAnswered"
                            anchors.right: parent.right; anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Total answered: " + review.totalAnswered
                            font.family: "Poppins"; font.pixelSize: 13; font.bold: true; color: sectionRow.ink
                        }
                    }
                    Rectangle { id: rowRule; visible: frame.exam; anchors.top: sectionRow.bottom; width: parent.width; height: visible ? 1 : 0; color: Qt.rgba(0.62, 0.62, 0.62, 0.5) }

                    ListView {
                        id: pager
                        objectName: "solutionPager"
                        anchors.top: rowRule.bottom
                        anchors.bottom: bottomNav.top
                        width: parent.width
                        orientation: ListView.Horizontal
                        snapMode: ListView.SnapOneItem
                        highlightRangeMode: ListView.StrictlyEnforceRange
                        boundsBehavior: Flickable.DragAndOvershootBounds
                        interactive: count > 0
                        clip: true
                        highlightMoveDuration: 250
                        model: review.isLoading ? 0 : review.questionCount
                        property bool moving: false
                        function moveTo(index, durationMs) {
                            moving = true
                            // After the section's pages are in place.
                            Qt.callLater(function() {
                                highlightMoveDuration = durationMs
                                currentIndex = Math.min(index, count - 1)
                                if (durationMs === 0) positionViewAtIndex(index, ListView.Beginning)
                                moving = false
                                if (currentIndex >= 0) review.onPageShown(currentIndex)
                            })
                        }
                        // Told after the change settles: the report rebuilds what the
                        // page count is bound to.
                        function report() { if (!moving && currentIndex >= 0) review.onPageShown(currentIndex) }
                        onCurrentIndexChanged: if (!moving && currentIndex >= 0) Qt.callLater(report)
                        // A reload keeps the question in view.
                        onCountChanged: if (count > 0 && currentIndex !== review.questionIndex) moveTo(review.questionIndex, 0)
                        // The page on show is built with the answers; the pages beside
                        // it, which a swipe brings in, once it has been drawn: the first
                        // frame waits for no page the student cannot see. A page is
                        // built only in the window: the screen waits outside it while
                        // its first answers come, and every question text made there
                        // would be made again when the screen comes in.
                        property bool neighboursWanted: false
                        delegate: Item {
                            id: slot
                            required property int index
                            width: pager.width
                            height: pager.height
                            readonly property bool drawn: card.status === Loader.Ready && OnScreen.shown
                            onDrawnChanged: if (drawn) pager.neighboursWanted = true
                            // A page gone out of sight with the keys leaves them
                            // here, where nothing answers them: the screen takes them.
                            onActiveFocusChanged: if (activeFocus && !card.enabled) Qt.callLater(frame.takeKeys)
                            Loader {
                                id: card
                                anchors.fill: parent
                                // Only the page on show takes the keys: Tab must not
                                // land on a page beside it, out of sight.
                                enabled: slot.ListView.isCurrentItem
                                active: slot.Window.window !== null
                                        && (pager.neighboursWanted || slot.index === review.questionIndex)
                                sourceComponent: Component {
                                    SolutionQuestionCard {
                                        solution: review
                                        questionIndex: slot.index
                                        revision: frame.revision
                                        exam: frame.exam
                                        isLight: frame.isLight
                                        // After the key that checked the value has gone
                                        // by: an Enter the field passes on would step on.
                                        onKeysGiven: Qt.callLater(frame.takeKeys)
                                    }
                                }
                            }
                        }
                    }

                    Loader {
                        id: bottomNav
                        active: !frame.exam
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: active ? 56 : 0
                        sourceComponent: navigationBar
                    }
                }
            }

            Component {
                id: navigationBar
                Rectangle {
                    objectName: "solutionNavigation"
                    color: frame.exam ? AppColors.backgroundColor : (frame.isLight ? Qt.rgba(0x15 / 255, 0x1F / 255, 0x42 / 255, 0.2) : AppColors.testBar)
                    readonly property color ink: frame.isLight ? frame.navy : "white"
                    NavButton {
                        objectName: "previousButton"
                        ink: frame.isLight ? frame.navy : "white"
                        x: 10; anchors.verticalCenter: parent.verticalCenter
                        text: "Previous"
                        // Hidden on the very first question; its place is kept.
                        opacity: review.previousVisible ? (enabled ? 1 : 0.4) : 0
                        enabled: review.previousVisible && review.canPrevious
                        onClicked: review.onTapPreviousNext(1)
                    }
                    Row {
                        id: reAttemptRow
                        anchors.centerIn: parent
                        spacing: 6
                        C.ToolTip.visible: reAttemptHover.hovered
                        C.ToolTip.text: "Hide the answers and try the questions again"
                        HoverHandler { id: reAttemptHover }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Re-attempt"
                            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                            color: frame.isLight ? frame.navy : "white"
                        }
                        T.Switch {
                            id: reAttemptSwitch
                            objectName: "reAttemptSwitch"
                            anchors.verticalCenter: parent.verticalCenter
                            focusPolicy: Qt.NoFocus
                            checked: review.isReAttempt
                            onToggled: review.setReAttempt(checked)
                            implicitWidth: 44; implicitHeight: 24
                            indicator: Rectangle {
                                width: 44; height: 24; radius: 12
                                color: reAttemptSwitch.checked ? "#4CAF50" : Qt.rgba(0.62, 0.62, 0.62, 0.6)
                                Rectangle {
                                    x: reAttemptSwitch.checked ? parent.width - width - 2 : 2
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 20; height: 20; radius: 10; color: "white"
                                    Behavior on x { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 120 } }
                                }
                            }
                        }
                    }
                    NavButton {
                        objectName: "nextButton"
                        ink: frame.isLight ? frame.navy : "white"
                        anchors.right: parent.right; anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Next"
                        enabled: review.canNext
                        onClicked: review.onTapPreviousNext(2)
                    }
                }
            }

            // --- the palette
            T.RoundButton {
                id: paletteButton
                objectName: "paletteButton"
                visible: frame.showsPalette
                anchors.right: parent.right; anchors.rightMargin: 16
                anchors.bottom: parent.bottom
                anchors.bottomMargin: frame.exam ? 16 : 16 + 56 + 40
                width: 52; height: 52
                focusPolicy: Qt.NoFocus
                onClicked: review.openPalette()
                contentItem: Text {
                    text: "list"; font.family: "Material Icons Round"; font.pixelSize: 26; color: "white"
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle { radius: 26; color: "#4CAF50" }
                C.ToolTip.visible: hovered
                C.ToolTip.text: "Question palette"
            }
            SolutionPaletteDrawer {
                id: drawer
                solution: review
                revision: frame.revision
                exam: frame.exam
                isLight: frame.isLight
                onFilterRequested: filterDialog.open()
                onClosed: frame.refocus()
            }
            SolutionFilterDialog {
                id: filterDialog
                parent: T.Overlay.overlay
                solution: review
                revision: frame.revision
            }
        }
    }

    Component {
        id: reportSheet
        ZvReportQuestionSheet {}
    }
}
