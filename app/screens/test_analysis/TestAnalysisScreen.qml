import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Zolvani

// The analysis of one attempt: score and rank, overview, time, sections,
// comparison, cohort charts, questions, chapters and ranks. Blocks below
// the fold load when they come near.
Rectangle {
    id: screen
    objectName: "testAnalysisScreen"
    property string seriesId
    property string packageId
    property string categoryId
    property bool isTestGenerator: false
    property int pattern: 0
    property string testTitle
    property int initialSection: 0
    // The course or practice batch the test was taken in ("course" or
    // "practiceBatch" and its id); empty when opened outside one.
    property string feedbackParentKind
    property string feedbackParentId
    // The same, as the analysis route carries it.
    property var feedbackParent
    onFeedbackParentChanged: {
        const fields = TestAnalysisNavigation.feedbackParentFields(feedbackParent)
        if (fields.kind !== "") {
            feedbackParentKind = fields.kind
            feedbackParentId = fields.id
        }
    }

    readonly property var v: analysis.view
    readonly property bool pageActive: T.StackView.status === T.StackView.Active || T.StackView.view === null
    // The blocks made when near measure their distance once the blocks above
    // them have their answers: before, they lie higher than they will.
    readonly property bool nearArmed: pageActive && screen.v.aboveSettled === true
    // The page comes in with its first answers rather than a spinner.
    readonly property Item flick: page.item ? page.item.flick : null
    readonly property Loader blocksLoader: page.item ? page.item.blocksLoader : null
    readonly property bool entryReady: !analysis.loading && (!screen.v.hasResult || (!!blocksLoader && blocksLoader.status === Loader.Ready))
    readonly property bool hasResult: screen.v.hasResult === true
    // Once a result has come the blocks stay made, also while a reload runs.
    property bool blocksWanted: false
    onHasResultChanged: if (hasResult) blocksWanted = true
    // The blocks below the first screenful (the key card, its notes and the
    // overview) are made once the first frame with those is shown: that
    // frame waits for nothing the student cannot see.
    property bool lowerBlocksDue: false
    Connections {
        target: screen.lowerBlocksDue || !screen.flick || !screen.flick.visible || !screen.blocksLoader
                || screen.blocksLoader.status !== Loader.Ready ? null : screen.Window.window
        function onFrameSwapped() { screen.lowerBlocksDue = true }
    }
    color: AppColors.surface

    TestAnalysisState {
        id: analysis
        objectName: "analysisState"
        seriesId: screen.seriesId
        packageId: screen.packageId
        categoryId: screen.categoryId
        isTestGenerator: screen.isTestGenerator
        pattern: screen.pattern
        testTitle: screen.testTitle
        onSolutionsRequested: args => TestAnalysisNavigation.openSolutions(args)
    }
    AnalysisRatingState {
        id: ratingState
        objectName: "analysisRatingState"
        testId: screen.seriesId
        parentKind: screen.feedbackParentKind
        parentId: screen.feedbackParentId
    }
    function openRating(stars) {
        FeedbackSheets.showTest(screen, screen.v.chosenAttempt || 1, stars, ratingState.parentArgument(), screen.seriesId,
                                ratingState.sheetTitle(screen.v.subtitle || ""),
                                function(saved) { if (ratingState) ratingState.takeSheetResult(saved) })
    }
    property bool started: false
    Component.onCompleted: {
        analysis.start()
        ZvKit.nextTurn(screen, () => screen.started = true)
    }
    // The palette follows this screen's theme.
    Binding { target: AnalysisColors; property: "dark"; value: AppColors.dark }

    function muted(size) { return size === undefined ? 11.5 : size }

    // The header and the body are made once the requests are out: the
    // answers are on their way while they are built, not asked for after.
    Loader {
        id: page
        anchors.fill: parent
        active: screen.started
        sourceComponent: Item {
            readonly property alias flick: flick
            readonly property alias blocksLoader: blocksLoader

            ZvAppHeader {
                id: header
                objectName: "analysisHeader"
                width: parent.width
                title: "Test analysis"
                subtitle: screen.v.subtitle || ""
                subtitleUnderRow: true
                onBack: AppRouter.maybePop()
                actions: [
                    Row {
                        spacing: 6
                        T.AbstractButton {
                            ZvFocusRing { cornerRadius: 12 }
                            id: attemptChip
                            objectName: "attemptPicker"
                            visible: screen.v.attemptCount > 1
                            height: 32
                            implicitWidth: attemptRow.implicitWidth + 20
                            ToolTip.visible: hovered
                            ToolTip.text: "Choose attempt"
                            hoverEnabled: true
                            onClicked: {
                                const entries = []
                                for (let n = 1; n <= screen.v.attemptCount; ++n) entries.push({value: n, title: "Attempt " + n, icon: "", subtitle: ""})
                                ZvSheets.optionsMenu(attemptChip, entries, function(value) {
                                    if (value !== undefined) analysis.selectAttempt(value)
                                })
                            }
                            background: Rectangle { radius: 16; color: AppColors.chipBg; border.width: 1; border.color: AppColors.borderLight }
                            contentItem: Item {
                                Row {
                                    id: attemptRow
                                    anchors.centerIn: parent
                                    spacing: 2
                                    Text { text: "Attempt " + screen.v.chosenAttempt; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                                    Text { text: "arrow_drop_down"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                                }
                            }
                        }
                        T.AbstractButton {
                            ZvFocusRing { cornerRadius: 12 }
                            id: solutionsButton
                            objectName: "solutionsButton"
                            visible: screen.v.showActions
                            readonly property bool iconOnly: screen.v.attemptCount >= 2 && screen.width < 600
                            height: 32
                            implicitWidth: iconOnly ? 32 : solRow.implicitWidth + 20
                            ToolTip.visible: hovered
                            ToolTip.text: "Solutions"
                            hoverEnabled: true
                            Accessible.name: "Solutions"
                            onClicked: analysis.openSolutions()
                            background: Rectangle {
                                radius: 16
                                color: AppColors.dark ? "#2A2A2E" : "#F6F7F8"
                                border.width: 1; border.color: AppColors.dark ? Qt.rgba(1, 1, 1, 0.12) : "#E5E7EB"
                            }
                            contentItem: Item {
                                Row {
                                    id: solRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    Text { text: "menu_book"; font.family: "Material Icons Round"; font.pixelSize: 16; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                                    Text { visible: !solutionsButton.iconOnly; text: "Solutions"; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                                }
                            }
                        }
                        AttemptPdfButton {
                            visible: screen.v.showActions
                            testId: screen.seriesId
                            attempt: screen.v.chosenAttempt
                            attemptCount: screen.v.attemptCount
                            title: screen.v.pdfTitle || ""
                            size: 32
                            cornerRadius: 16
                            showLabel: screen.width >= 600 || (screen.v.attemptCount <= 1 && screen.width >= 430)
                        }
                    }
                ]
            }
            Rectangle { id: divider; anchors.top: header.bottom; width: parent.width; height: 1; color: AppColors.borderLight }

            Item {
                id: body
                anchors.top: divider.bottom
                anchors.bottom: parent.bottom
                width: parent.width

                ZvSpinner {
                    objectName: "analysisSpinner"
                    anchors.centerIn: parent
                    size: 36
                    color: "#F53101"
                    visible: screen.v.loading
                }
                ResultProcessingView {
                    objectName: "analysisProcessing"
                    anchors.fill: parent
                    visible: !screen.v.loading && screen.v.processing
                    message: screen.v.processingMessage || ""
                    onRetry: analysis.retryResult()
                }
                ZvLoadError {
                    objectName: "analysisLoadError"
                    anchors.fill: parent
                    visible: !screen.v.loading && !screen.v.processing && screen.v.hasLoadError
                    error: screen.v.loadError
                    onRetry: analysis.reload()
                }
                Text {
                    objectName: "analysisEmpty"
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 48)
                    visible: !screen.v.loading && !screen.v.processing && !screen.v.hasLoadError && !screen.v.hasResult
                    text: screen.v.emptyText || ""
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.family: "Poppins"; font.pixelSize: 13
                    color: AppColors.textSecondary
                }

                Flickable {
                    id: flick
                    objectName: "analysisScroll"
                    anchors.fill: parent
                    visible: !screen.v.loading && !screen.v.processing && screen.v.hasResult
                    contentWidth: width
                    contentHeight: (blocksLoader.item ? blocksLoader.item.height : 0) + 32
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    ScrollBar.vertical: ScrollBar { }
                    function report() { analysis.scrolled(Math.max(0, contentHeight - contentY - height), height) }
                    // Reported after the change has settled: the state must not publish
                    // while the bindings that moved the content are still evaluating.
                    onContentYChanged: Qt.callLater(report)
                    onContentHeightChanged: Qt.callLater(report)

                    // Made when the first result is in, with it: the requests leave
                    // before the page's heaviest part is made, and a block made
                    // earlier would be laid out empty and then again with its answers.
                    Loader {
                        id: blocksLoader
                        active: screen.blocksWanted
                        sourceComponent: Column {
                            id: blocks
                            readonly property real side: Math.max(16, (flick.width - 720) / 2)
                            x: side
                            width: flick.width - 2 * side
                            topPadding: 16
                            visible: screen.v.hasResult === true

                            // The rank and the readiness rows come with their own answers,
                            // maybe after the student scrolled past the card.
                            AnalysisScrollAnchor {
                                flickable: flick
                                content: screen.v.keyAnalysis ? (screen.v.keyAnalysis.showRank + "|" + screen.v.keyAnalysis.rankSpinner + "|" + screen.v.keyAnalysis.showReadiness) : ""
                                AnalysisKeyCard { width: parent.width; data_: screen.v.keyAnalysis || ({}) }
                            }

                            AnalysisScrollAnchor {
                                flickable: flick
                                content: (screen.v.mentor && screen.v.mentor.show ? screen.v.mentor.text : "") + "|" + (screen.v.comment || "")
                                Column {
                                    width: parent.width
                                    spacing: 12
                                    topPadding: 12
                                    visible: !!(screen.v.mentor && screen.v.mentor.show) || (screen.v.comment || "") !== ""
                                    height: visible ? implicitHeight : 0
                                    // The note comes a round trip after the first frame: its
                                    // card is made when it does, and each card only when shown.
                                    Loader {
                                        width: parent.width
                                        active: !!(screen.v.mentor && screen.v.mentor.show)
                                        visible: active
                                        sourceComponent: ZvMentorCard {
                                            objectName: "analysisMentorCard"
                                            highlighted: true
                                            name: screen.v.mentor ? (screen.v.mentor.name || "") : ""
                                            photoUrl: screen.v.mentor ? (screen.v.mentor.avatarUrl || "") : ""
                                            quote: screen.v.mentor ? (screen.v.mentor.text || "") : ""
                                        }
                                    }
                                    Loader {
                                        width: parent.width
                                        active: (screen.v.comment || "") !== ""
                                        visible: active
                                        sourceComponent: AnalysisCard {
                                            objectName: "analysisComment"
                                            ZvRichText {
                                                objectName: "analysisCommentText"
                                                width: parent.width
                                                text: screen.v.comment || ""
                                                font.family: "Poppins"; font.pixelSize: 13
                                                color: AppColors.textPrimary
                                                linkColor: AppColors.dark ? "#FFD400" : "#8A6420"
                                                onLinkActivated: (link) => BrandSettings.openURL(link)
                                            }
                                        }
                                    }
                                }
                            }

                            AnalysisScrollAnchor {
                                flickable: flick
                                content: screen.v.zonesEnabled === true
                                // Made for a package that has zones.
                                Loader {
                                    width: parent.width
                                    active: screen.v.zonesEnabled === true
                                    visible: active
                                    sourceComponent: Column {
                                        width: parent ? parent.width : 0
                                        topPadding: 12
                                        T.AbstractButton {
                                            ZvFocusRing { cornerRadius: 12 }
                                            objectName: "zonePicker"
                                            width: parent.width
                                            height: 48
                                            onClicked: ZvSheets.show(screen, zoneSheet, {}, {})
                                            background: Rectangle { radius: 14; color: AppColors.containerColor; border.width: 1; border.color: AppColors.borderLight }
                                            contentItem: Item {
                                                Text { id: trainIcon; x: 14; anchors.verticalCenter: parent.verticalCenter; text: "train"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textSecondary }
                                                Text {
                                                    anchors.left: trainIcon.right; anchors.leftMargin: 10
                                                    anchors.right: zoneEnd.left; anchors.rightMargin: 8
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    text: screen.v.zoneName || "All Zones"
                                                    textFormat: Text.PlainText
                                                    elide: Text.ElideRight
                                                    font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                                                    color: AppColors.textPrimary
                                                }
                                                Item {
                                                    id: zoneEnd
                                                    anchors.right: parent.right; anchors.rightMargin: 14
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    width: 18; height: 18
                                                    ZvSpinner { anchors.centerIn: parent; size: 16; visible: screen.v.zoneSwitching === true; color: "#F53101" }
                                                    Text { anchors.centerIn: parent; visible: screen.v.zoneSwitching !== true; text: "expand_more"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textSecondary }
                                                }
                                            }
                                        }
                                    }
                                }
                            }

                            AnalysisHeading { title: "Attempt overview" }
                            AnalysisOverviewCard { width: parent.width; data_: screen.v.overview || ({}) }

                            // Below the first screenful: see `lowerBlocksDue`.
                            Loader {
                                id: lowerBlocks
                                width: parent.width
                                active: screen.lowerBlocksDue
                                asynchronous: true
                                sourceComponent: Column {
                                    width: parent ? parent.width : 0
                                    Column {
                                        width: parent.width
                                        visible: !!(screen.v.timeSpent && screen.v.timeSpent.show)
                                        AnalysisHeading {
                                            title: "Time spent"
                                            trailing: Component {
                                                Text { text: screen.v.timeSpent ? screen.v.timeSpent.totalText : ""; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold; color: AppColors.textSecondary }
                                            }
                                        }
                                        AnalysisTimeCard { width: parent.width; rows: screen.v.timeSpent ? screen.v.timeSpent.rows : [] }
                                    }

                                    Column {
                                        width: parent.width
                                        visible: !!(screen.v.sections && screen.v.sections.show)
                                        AnalysisHeading {
                                            title: "Sectional summary"
                                            trailing: Component {
                                                T.AbstractButton {
                                                    ZvFocusRing { cornerRadius: 12 }
                                                    objectName: "reservationChip"
                                                    visible: !!(screen.v.sections && screen.v.sections.hasCategories)
                                                    height: 28
                                                    implicitWidth: chipRow.implicitWidth + 16
                                                    onClicked: ZvSheets.showOptions(screen, "Cut-offs for",
                                                        screen.v.sections.categories.slice(1).map(c => ({value: c.value, label: c.label})),
                                                        screen.v.sections.categories.filter(c => c.chosen && c.value !== "").map(c => c.value)[0],
                                                        function(value) { analysis.selectReservation(value === undefined ? "" : value) }, "Default")
                                                    background: Rectangle { radius: 14; color: AppColors.chipBg; border.width: 1; border.color: AppColors.borderLight }
                                                    contentItem: Item {
                                                        Row {
                                                            id: chipRow
                                                            anchors.centerIn: parent
                                                            Text { textFormat: Text.PlainText; width: Math.min(implicitWidth, screen.width * 0.5); elide: Text.ElideRight; text: screen.v.sections ? screen.v.sections.chipText : ""; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                                                            Text { text: "arrow_drop_down"; font.family: "Material Icons Round"; font.pixelSize: 16; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                                                        }
                                                    }
                                                }
                                            }
                                        }
                                        AnalysisSectionsCard { width: parent.width; rows: screen.v.sections ? screen.v.sections.rows : [] }
                                    }

                                    AnalysisScrollAnchor {
                                        flickable: flick
                                        content: screen.v.compare ? screen.v.compare.mode : ""
                                        AnalysisCompareBlock {
                                            width: parent.width
                                            data_: screen.v.compare || ({mode: "none"})
                                            flickable: flick
                                            pageActive: screen.nearArmed
                                            onNear: analysis.onCompareNear()
                                        }
                                    }

                                    AnalysisScrollAnchor {
                                        flickable: flick
                                        content: screen.v.cohort ? (screen.v.cohort.showDistribution + "|" + screen.v.cohort.showPredictor) : ""
                                        AnalysisCohortBlock { width: parent.width; data_: screen.v.cohort || ({}); onScoreDragged: value => analysis.setPredictorScore(value) }
                                    }

                                    Column {
                                        width: parent.width
                                        visible: !!(screen.v.questionDistribution && screen.v.questionDistribution.show)
                                        AnalysisHeading { title: "Question distribution" }
                                        AnalysisCard {
                                            objectName: "questionDistributionCard"
                                            Column {
                                                width: parent.width
                                                spacing: 12
                                                OutcomeLegend { }
                                                Repeater {
                                                    model: screen.v.questionDistribution ? screen.v.questionDistribution.rows : []
                                                    Column {
                                                        required property var modelData
                                                        width: parent.width
                                                        spacing: 6
                                                        Item {
                                                            width: parent.width; height: qdName.implicitHeight
                                                            Text { textFormat: Text.PlainText; id: qdName; text: modelData.name; width: parent.width - qdCount.width - 8; elide: Text.ElideRight; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                                            Text { id: qdCount; anchors.right: parent.right; text: modelData.countText; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 11; color: AppColors.textSecondary }
                                                        }
                                                        OutcomeBar { width: parent.width; correct: modelData.correct; wrong: modelData.wrong; skipped: modelData.skipped; showCounts: true }
                                                    }
                                                }
                                            }
                                        }
                                    }

                                    AnalysisScrollAnchor {
                                        flickable: flick
                                        content: screen.v.chapters ? screen.v.chapters.mode : ""
                                        AnalysisChaptersBlock {
                                            width: parent.width
                                            data_: screen.v.chapters || ({mode: "none"})
                                            flickable: flick
                                            pageActive: screen.nearArmed
                                            onNear: analysis.onChaptersNear()
                                            onTabSelected: tab => analysis.selectTopicTab(tab)
                                            onToggleAll: analysis.toggleChaptersAll()
                                            onQuestionTapped: (id, number) => screen.openQuestion(id, number)
                                        }
                                    }

                                    AnalysisHeading { objectName: "questionWiseHeading"; title: "Question-wise analysis" }
                                    AnalysisScrollAnchor {
                                        flickable: flick
                                        content: screen.v.questionWise ? screen.v.questionWise.loaded : false
                                        AnalysisLoadWhenNear {
                                            flickable: flick
                                            pageActive: screen.nearArmed
                                            identity: "questions"
                                            onNear: analysis.ensureQuestions()
                                            AnalysisQuestionWiseCard {
                                                width: parent.width
                                                data_: screen.v.questionWise || ({})
                                                onQuestionTapped: (id, number) => screen.openQuestion(id, number)
                                                onSolutions: analysis.openSolutions()
                                            }
                                        }
                                    }
                                }
                            }

                            // Below the lower blocks, so made after them: the first
                            // frame waits for neither.
                            Loader {
                                width: parent.width
                                active: lowerBlocks.status === Loader.Ready
                                sourceComponent: Column {
                                    width: parent ? parent.width : 0
                                    AnalysisScrollAnchor {
                                        flickable: flick
                                        content: ratingState.ratingAllowed
                                        AnalysisLoadWhenNear {
                                            objectName: "analysisRateNear"
                                            flickable: flick
                                            // Its place is known once the blocks above it are made.
                                            pageActive: screen.nearArmed && lowerBlocks.status === Loader.Ready
                                            identity: "rate"
                                            onNear: ratingState.onRateNear()
                                            Item {
                                                width: parent.width
                                                height: ratingState.cardShown ? ratingCard.implicitHeight + 12 : 0
                                                AnalysisRatingCard {
                                                    id: ratingCard
                                                    y: 12
                                                    visible: ratingState.cardShown
                                                    rating: ratingState.myRating
                                                    hint: ratingState.hint
                                                    tooltipOf: function(n) { return ratingState.starTooltip(n) }
                                                    onStarTapped: stars => screen.openRating(stars)
                                                }
                                            }
                                        }
                                    }

                                    AnalysisRanksBlock {
                                        width: parent.width
                                        visible: !screen.isTestGenerator
                                        data_: screen.v.ranks || ({show: false})
                                        flickable: flick
                                        pageActive: screen.nearArmed && lowerBlocks.status === Loader.Ready
                                        onNear: analysis.onRankersNear()
                                        onViewAll: analysis.expandToppers()
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    function openQuestion(questionId, number) {
        const english = analysis.questionDetails(questionId, false)
        if (!english || english.question === undefined) {
            Utils.showToast("Something went wrong try again later")
            return
        }
        ZvSheets.show(screen, questionSheet, {analysisState: analysis, questionId: questionId, number: number}, {scroll: false})
    }

    Component {
        id: questionSheet
        WeakQuestionSheet { }
    }

    Component {
        id: zoneSheet
        Column {
            id: zones
            property var sheet
            width: parent ? parent.width : 360
            spacing: 4
            Text { text: "Select zone"; font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold; color: AppColors.textPrimary; bottomPadding: 8 }
            Repeater {
                model: screen.v.zones || []
                T.AbstractButton {
                    required property var modelData
                    objectName: "zoneOption_" + (modelData.zoneId === "" ? "all" : modelData.zoneId)
                    width: zones.width
                    implicitHeight: zoneCol.implicitHeight + 20
                    onClicked: { zones.sheet.done(undefined); analysis.selectZone(modelData.zoneId) }
                    ZvFocusRing { cornerRadius: 12 }
                    contentItem: Item {
                        Column {
                            id: zoneCol
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 100
                            Text { textFormat: Text.PlainText; width: parent.width; elide: Text.ElideRight; text: modelData.zoneName; font.family: "Poppins"; font.pixelSize: 14; font.weight: modelData.chosen ? Font.Bold : Font.Medium; color: AppColors.textPrimary }
                            Text { visible: modelData.cutoffText !== ""; text: modelData.cutoffText; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                        }
                        Row {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            Rectangle {
                                visible: modelData.yours
                                width: yourZone.implicitWidth + 12; height: 20; radius: 6
                                color: Qt.rgba(0.118, 0.62, 0.353, 0.14)
                                Text { id: yourZone; anchors.centerIn: parent; text: "Your zone"; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; color: AnalysisColors.correctText }
                            }
                            Text { visible: modelData.chosen; text: "check"; font.family: "Material Icons Round"; font.pixelSize: 18; color: "#F53101" }
                        }
                    }
                }
            }
        }
    }
}
