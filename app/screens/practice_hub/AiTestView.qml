import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The AI test page: generate a test for an exam, or go back to the AI
// tests taken before. Every decision is AiTestViewState's.
Rectangle {
    id: screen
    AiTestLook { id: look }
    objectName: "aiTestView"
    // Escape leaves the page as its back button does.
    color: AppColors.surface
    property bool openPrevious: false
    readonly property real sideMargin: width >= 720 ? 24 : 16
    readonly property real stepsWidth: Math.min(width - 2 * sideMargin, 760)

    AiTestViewState {
        id: ai
        objectName: "aiTestState"
        onScrollToStep: (step, afterFold, alignment) => scroller.go(step, afterFold, alignment)
    }

    ZvAppHeader {
        id: header
        objectName: "aiTestHeader"
        width: parent.width
        title: "AI Tests"
        onBack: AppRouter.maybePop()
        actions: [
            ZvHeaderPill {
                objectName: "aiJourneyPill"
                label: "My Journey"
                compact: ZvTestsModeKit.journeyIconOnly(screen.width)
                onTap: ai.openJourney()
            }
        ]
    }

    // Scrolls a step into view once its fold has settled and it has laid out.
    // A step still filling in (its sections loading, its body unfolding)
    // grows after that: the page follows it until the student moves the page
    // or another step is asked for, so it never stays a sliver at the bottom.
    Timer {
        id: scroller
        property string step
        property real alignment: 0.05
        property Item following: null
        function go(s, afterFold, a) { following = null; step = s; alignment = a; interval = afterFold ? 200 : 0; restart() }
        function aim() {
            const target = following
            if (!target || !target.visible) return
            const y = target.mapToItem(flick.contentItem, 0, 0).y - alignment * flick.height
            const to = Math.max(0, Math.min(y, flick.contentHeight - flick.height))
            if (Math.abs(to - (scrollAnimation.running ? scrollAnimation.to : flick.contentY)) < 0.5) return
            scrollAnimation.to = to
            ZvKit.play(scrollAnimation)
        }
        onTriggered: Qt.callLater(function() {
            scroller.following = scroller.step === "type" ? typeStep : scroller.step === "subject" ? subjectStep
                               : scroller.step === "chapter" ? chapterStep : readyStep
            scroller.aim()
        })
    }
    Connections {
        target: scroller.following
        function onHeightChanged() { scroller.aim() }
    }
    Connections {
        target: flick
        function onMovementStarted() { scroller.following = null }
        function onContentHeightChanged() { scroller.aim() }
    }
    // The exam picker and the two tabs, on top of either tab's scrolling page.
    Component {
        id: topPart
        Column {
            topPadding: 10
            bottomPadding: 12
            spacing: 12
            ZvExamPicker {
                objectName: "aiExamPicker"
                visible: ai.showExamPicker
                x: screen.sideMargin
                width: parent.width - 2 * screen.sideMargin
                boxed: true
                items: ai.pickerItems
                selectedKey: ai.groupFilter === "" ? null : ai.groupFilter
                onSelect: key => ai.selectGroup(key === null ? "" : key)
            }
            Row {
                x: screen.sideMargin
                width: parent.width - 2 * screen.sideMargin
                spacing: 10
                AiTabButton {
                    objectName: "aiTabGenerate"
                    width: (parent.width - 10) / 2
                    label: "Generate Test"; glyph: "add_circle"
                    selected: ai.tab === 0
                    onTap: ai.setTab(0)
                }
                AiTabButton {
                    objectName: "aiTabAttempts"
                    width: (parent.width - 10) / 2
                    label: "My Attempts"; glyph: "history"
                    selected: ai.tab === 1
                    onTap: ai.setTab(1)
                }
            }
        }
    }

    ZvKeysInSight { flickable: ai.tab === 0 ? flick : attemptList }
    NumberAnimation { id: scrollAnimation; target: flick; property: "contentY"; duration: 300; easing.type: Easing.OutCubic }

    Flickable {
        id: flick
        objectName: "aiTestFlick"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        visible: ai.tab === 0
        contentHeight: page.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {}

        Column {
            id: page
            width: flick.width
            spacing: 12

            Loader { width: parent.width; sourceComponent: topPart }

            // --- Generate Test -------------------------------------------------------
            Column {
                id: steps
                x: (parent.width - width) / 2
                width: screen.stepsWidth
                spacing: 12

                AiStepCard {
                    objectName: "examStep"
                    width: parent.width
                    number: 1
                    title: "Which exam do you want to practice?"
                    AiStepBody {
                        width: parent.width
                        loading: ai.categoriesLoading
                        error: ai.categoriesError
                        note: ai.noExams ? "No exams have AI tests yet." : ""
                        onRetry: ai.retryCategories()
                    }
                    // Kept by group: a pick folds its group in place, and
                    // the keyboard stays on it.
                    Repeater {
                        model: KeyedRowsModel { rows: ai.categoriesLoading || ai.categoriesError !== "" ? [] : ai.examGroups; keyName: "id" }
                        delegate: AiExamGroup {
                            required property var row
                            width: parent.width
                            model: row
                            holder: ai
                        }
                    }
                }
                AiStepCard {
                    id: typeStep
                    objectName: "typeStep"
                    visible: ai.typeStepShown
                    width: parent.width
                    number: 2
                    title: "What type of test do you want?"
                    summary: ai.pickedTypeLabel
                    foldable: true
                    folded: ai.typeFolded
                    onHeaderTapped: ai.toggleTypeFold()
                    Repeater {
                        model: [["layers", "Full Test", "Full syllabus, curated by us"],
                                ["checklist", "Sectional", "Pick a single section"],
                                ["menu_book", "Chapter", "Pick specific chapters"]]
                        delegate: AiTypeOption {
                            required property var modelData
                            required property int index
                            objectName: "typeOption" + index
                            width: parent.width
                            glyph: modelData[0]; title: modelData[1]; line: modelData[2]
                            selected: ai.pickedType === index
                            onTap: ai.selectType(index)
                        }
                    }
                }
                AiStepCard {
                    id: subjectStep
                    objectName: "subjectStep"
                    visible: ai.subjectStepShown
                    width: parent.width
                    number: 3
                    title: "Which subject?"
                    summary: ai.pickedSectionName
                    foldable: true
                    folded: ai.subjectFolded
                    onHeaderTapped: ai.toggleSubjectFold()
                    AiSectionsState { width: parent.width; holder: ai }
                    AiChoiceGrid {
                        id: subjectGrid
                        visible: ai.sectionsState.kind === ""
                        width: parent.width
                        Repeater {
                            // Kept by subject, like the chapters below: a pick
                            // updates the buttons in place, the keyboard stays.
                            model: KeyedRowsModel { rows: subjectGrid.visible ? ai.subjectButtons : []; keyName: "id" }
                            delegate: AiChoiceButton {
                                required property var row
                                readonly property var modelData: row
                                objectName: "subjectChoice_" + modelData.id
                                width: subjectGrid.cellWidth
                                label: modelData.label
                                selected: modelData.selected
                                onTap: ai.selectSubject(modelData.id)
                            }
                        }
                    }
                }
                AiStepCard {
                    id: chapterStep
                    objectName: "chapterStep"
                    visible: ai.chapterStepShown
                    width: parent.width
                    number: 4
                    title: "Pick chapters"
                    subtitle: ai.pickedChapterCount > 0 ? ai.pickedChapterCount + " selected" : ""
                    AiChoiceGrid {
                        id: chapterGrid
                        width: parent.width
                        Repeater {
                            model: KeyedRowsModel { rows: ai.chapterButtons; keyName: "id" }
                            delegate: AiChoiceButton {
                                required property var row
                                readonly property var modelData: row
                                objectName: "chapterChoice_" + modelData.id
                                width: chapterGrid.cellWidth
                                label: modelData.label
                                multi: true
                                selected: modelData.selected
                                onTap: ai.toggleChapter(modelData.id)
                            }
                        }
                    }
                }
                AiStepCard {
                    id: readyStep
                    objectName: "readyStep"
                    visible: ai.readyShown
                    width: parent.width
                    number: ai.readyNumber
                    title: ai.readyTitle
                    AiSectionsState { width: parent.width; holder: ai; active: ai.pickedType === 0 }
                    Column {
                        visible: ai.countsShown
                        width: parent.width
                        spacing: 8
                        Text { text: "How many questions?"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textSecondary }
                        Row {
                            width: parent.width
                            spacing: 10
                            Repeater {
                                model: [10, 20, 40]
                                delegate: AiChoiceButton {
                                    required property int modelData
                                    objectName: "countChoice_" + modelData
                                    width: (parent.width - 20) / 3
                                    label: String(modelData)
                                    selected: ai.questionCount === modelData
                                    onTap: ai.setQuestionCount(modelData)
                                }
                            }
                        }
                        Text { text: "How much time?"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textSecondary }
                        Row {
                            width: parent.width
                            spacing: 10
                            Repeater {
                                model: ai.minuteOptions
                                delegate: AiChoiceButton {
                                    required property int modelData
                                    objectName: "minutesChoice_" + modelData
                                    width: (parent.width - 20) / 3
                                    label: modelData + " min"
                                    glyph: "timer"
                                    selected: ai.minutes === modelData
                                    onTap: ai.setMinutes(modelData)
                                }
                            }
                        }
                    }
                    ZvPrimaryButton {
                        objectName: "generateButton"
                        visible: ai.generateShown
                        width: parent.width
                        brand: true
                        glyph: "auto_awesome"
                        label: ai.generateLabel
                        loading: ai.generating
                        onTap: ai.generate()
                    }
                }
            }
        }
    }

    // The attempts in lines of columns, each line made as it scrolls into
    // view: the list pages on as far as the student has taken tests.
    ColumnLinesModel {
        id: attemptLines
        source: ai.attempts
        columns: DesktopColumns.count(4, screen.width, 520)
        cellRole: "attempt"
    }
    function checkAttemptsEnd() {
        if (ai.tab !== 1) return
        ai.attempts.viewEndAt(attemptList.originY + attemptList.contentHeight - attemptList.contentY - attemptList.height,
                              attemptList.contentY - attemptList.originY)
    }
    ListView {
        id: attemptList
        objectName: "aiAttemptGrid"
        visible: ai.tab === 1
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        clip: true
        spacing: 10
        bottomMargin: 32
        boundsBehavior: Flickable.DragOverBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        onDragEnded: if (contentY < originY - 70) ai.refreshAttempts()
        // Once the view is laid out, never from within a change.
        onContentYChanged: Qt.callLater(screen.checkAttemptsEnd)
        onContentHeightChanged: Qt.callLater(screen.checkAttemptsEnd)
        onVisibleChanged: if (visible) Qt.callLater(screen.checkAttemptsEnd)
        model: attemptLines
        readonly property real lineWidth: width - 2 * screen.sideMargin
        delegate: Row {
            id: line
            required property var cells
            required property int firstIndex
            x: screen.sideMargin
            spacing: 10
            readonly property real cellWidth: (attemptList.lineWidth - (attemptLines.columns - 1) * 10) / attemptLines.columns
            // The cards of a line stand as tall as its tallest.
            readonly property real tallest: {
                let h = 0
                for (let i = 0; i < cardsOfLine.count; ++i) {
                    const c = cardsOfLine.itemAt(i)
                    if (c) h = Math.max(h, c.implicitHeight)
                }
                return h
            }
            Repeater {
                id: cardsOfLine
                model: line.cells
                delegate: AiAttemptCard {
                    required property var modelData
                    required property int index
                    readonly property int row: line.firstIndex + index
                    objectName: "aiAttempt" + row
                    width: line.cellWidth
                    inRow: attemptLines.columns > 1
                    card: modelData
                    height: inRow ? Math.max(implicitHeight, line.tallest) : implicitHeight
                    onResume: ai.resume(row)
                    onReattempt: ai.reattempt(row)
                    onSolution: ai.openSolution(row)
                    onAnalysis: ai.openAnalysis(row)
                }
            }
        }
        header: Column {
            width: attemptList.width
            Loader { width: parent.width; sourceComponent: topPart }
            Item {
                visible: ai.tab === 1 && ai.attempts.count === 0
                width: parent.width
                height: 260
                ZvSpinner {
                    objectName: "aiAttemptsSpinner"
                    anchors.centerIn: parent
                    visible: ai.attempts.loading && ai.attempts.errorText === ""
                    size: 28
                    color: "#E8A500"
                }
                ZvLoadError {
                    objectName: "aiAttemptsError"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 32, 420)
                    visible: !ai.attempts.loading && ai.attempts.errorText !== ""
                    error: ai.attempts.errorText
                    onRetry: ai.retryAttempts()
                }
                Column {
                    objectName: "aiAttemptsEmpty"
                    anchors.centerIn: parent
                    visible: !ai.attempts.loading && ai.attempts.errorText === ""
                    width: Math.min(parent.width - 32, 360)
                    spacing: 8
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 56; height: 56; radius: 16
                        color: look.accentTint
                        Text { anchors.centerIn: parent; text: "auto_awesome"; font.family: "Material Icons Round"; font.pixelSize: 28; color: look.accent }
                    }
                    Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "No AI tests attempted yet"
                           font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; color: AppColors.textPrimary }
                    Text { textFormat: Text.PlainText; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
                           text: "Generate your first one; the tests you take will show up here."
                           font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
                }
            }
        }
        footer: Item {
            width: attemptList.width
            height: more.height
            ZvMoreFooter {
                id: more
                objectName: "aiAttemptsMore"
                width: parent.width
                loadingMore: ai.attempts.loadingMore
                failed: ai.attempts.loadMoreFailed
                spinnerSize: 22
                spinnerColor: "#E8A500"
                onRetry: ai.attempts.retryLoadMore()
            }
        }
    }
}
