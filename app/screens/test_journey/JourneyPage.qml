import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The page of one journey (a package's or a kind of practice's): header,
// loading, failure, the empty journey, or the comparison bar over the hero
// card and the details, one column below 640 px and side by side from there.
Rectangle {
    id: page
    property JourneyPageState journey
    // Shown under the title (the practice journey's exam caption).
    property string examCaption: ""
    property bool showCompareBar: true
    // A tap on the exam caption.
    signal examsTapped()
    readonly property bool dark: AppColors.dark
    readonly property bool wide: width >= 640
    readonly property real inset: wide ? 28 : 16
    readonly property real windowWidth: Window.window ? Window.window.width : width
    // Read here: a card's own `scroller` would hide the page's of that name.
    readonly property Flickable pageScroller: scroller
    color: dark ? "#0E0E11" : "#FFFFFF"
    focus: true

    ZvAppHeader {
        id: header
        objectName: "journeyHeader"
        width: parent.width
        title: page.journey ? page.journey.title : ""
        subtitle: page.journey ? page.journey.subtitle : ""
        onBack: AppRouter.maybePop()
        belowTitle: page.examCaption !== "" ? examLine : null
    }
    Component {
        id: examLine
        Text {
            textFormat: Text.PlainText
            objectName: "journeyExamCaption"
            text: page.examCaption + " ▾"
            activeFocusOnTab: true
            TapKeys.onTapped: page.examsTapped()
            TapHandler { onTapped: page.examsTapped() }
            Accessible.role: Accessible.Button
            Accessible.name: "Exams: " + page.examCaption + ". Change"
            color: page.dark ? "#D9A36A" : "#8A5A22"
            font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.DemiBold
            // Kept to the header's title column (the loader's parent) at any text size.
            width: Math.min(implicitWidth, parent && parent.parent ? parent.parent.width : implicitWidth)
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }

        ZvSpinner {
            anchors.centerIn: parent
            visible: page.journey && page.journey.status <= 1
            size: 28
            color: page.dark ? "#D9A36A" : "#C68B4E"
        }
        ZvLoadError {
            objectName: "journeyError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            visible: page.journey && page.journey.status === 3
            error: page.journey ? page.journey.errorMessage : ""
            onRetry: page.journey.reload()
        }
        JourneyEmpty {
            objectName: "journeyEmpty"
            visible: page.journey && page.journey.emptyJourney
            anchors.fill: parent
            anchors.leftMargin: page.inset; anchors.rightMargin: page.inset
            journey: page.journey
            wide: page.wide
        }

        Item {
            id: journeyBody
            anchors.fill: parent
            visible: page.journey && page.journey.hasTests
            // Narrow: one list, the hero card over the details. Wide: the
            // hero card scrolls on its own beside the details, which alone
            // refresh; from a 1200 px window the four cards stand in two
            // columns.
            readonly property real across: page.width - 2 * page.inset
            readonly property bool desktop: page.wide && page.windowWidth >= 1200
            readonly property real heroShare: desktop ? 11 / 31 : page.windowWidth >= 1000 ? 12 / 22 : 0.5
            readonly property real heroWidth: page.wide ? (across - 28) * heroShare : across
            readonly property real detailsWidth: page.wide ? across - 28 - heroWidth : across
            readonly property real bottomInset: 24

            JourneyCompareBar {
                id: compareBar
                objectName: "journeyCompareBar"
                visible: page.showCompareBar
                x: page.inset; y: 4
                width: journeyBody.across
                height: visible ? implicitHeight : 0
                journey: page.journey
            }
            // Each scroll area follows the keyboard through its own cards.
            ZvKeysInSight { flickable: heroScroll }
            ZvKeysInSight { flickable: scroller }
            Flickable {
                id: heroScroll
                objectName: "journeyHeroScroll"
                visible: page.wide
                x: page.inset
                width: journeyBody.heroWidth
                anchors { top: parent.top; bottom: parent.bottom; topMargin: compareBar.visible ? compareBar.height + 16 : 0 }
                contentHeight: heroSlot.height + journeyBody.bottomInset
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Item { id: heroSlot; width: journeyBody.heroWidth; height: hero.height }
            }
            Flickable {
                id: scroller
                objectName: "journeyScroll"
                x: page.wide ? page.inset + journeyBody.heroWidth + 28 : 0
                width: page.wide ? journeyBody.detailsWidth : page.width
                anchors { top: parent.top; bottom: parent.bottom; topMargin: compareBar.visible ? compareBar.height + 16 : 0 }
                contentHeight: details.height + journeyBody.bottomInset
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                onDragEnded: if (contentY < -40) page.journey.reload()
                Column {
                    id: details
                    x: page.wide ? 0 : page.inset
                    width: journeyBody.detailsWidth
                    // The hero card heads the one list of a narrow page.
                    Item { id: narrowHeroSlot; width: parent.width; height: page.wide ? 0 : hero.height + 28 }
                    JourneySelectedChip {
                        width: parent.width
                        journey: page.journey
                    }
                    Grid {
                        id: cards
                        objectName: "journeyDetailCards"
                        width: parent.width
                        columns: journeyBody.desktop ? 2 : 1
                        columnSpacing: 28
                        readonly property real columnWidth: journeyBody.desktop ? (width - 28) / 2 : width
                        Column {
                            width: cards.columnWidth
                            JourneyStrengthCard {
                                objectName: "journeySectionCard"
                                width: parent.width
                                scroller: page.pageScroller
                                title: "Section strength"
                                info: page.journey ? page.journey.sectionCard : ({})
                                onMetricChosen: (metric) => page.journey.setSectionMetric(metric)
                            }
                            JourneyStrengthCard {
                                objectName: "journeyTopicCard"
                                width: parent.width
                                scroller: page.pageScroller
                                title: "Topic strength"
                                topics: true
                                info: page.journey ? page.journey.topicCard : ({})
                                onMetricChosen: (metric) => page.journey.setTopicMetric(metric)
                                onSubjectChosen: (subject) => page.journey.setTopicSubject(subject)
                                onShowAllToggled: page.journey.toggleTopicShowAll()
                            }
                        }
                        Column {
                            width: cards.columnWidth
                            JourneyCountCard {
                                objectName: "journeyQuestionCard"
                                width: parent.width
                                title: "Question analysis"
                                info: page.journey ? page.journey.questionCard : ({})
                            }
                            JourneyCountCard {
                                objectName: "journeyTimeCard"
                                width: parent.width
                                title: "Time analysis"
                                info: page.journey ? page.journey.timeCard : ({})
                            }
                        }
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "journeyDoubledNote"
                        width: parent.width
                        visible: text !== ""
                        leftPadding: 4; rightPadding: 4; bottomPadding: 24
                        wrapMode: Text.Wrap
                        text: page.journey ? page.journey.doubledNote : ""
                        color: page.dark ? "#9A958C" : "#8A857C"; font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale
                    }
                }
            }
            // One hero card, in the column of its own on a wide page and at
            // the head of the list on a narrow one.
            JourneyHeroCard {
                id: hero
                parent: page.wide ? heroSlot : narrowHeroSlot
                width: page.wide ? journeyBody.heroWidth : journeyBody.detailsWidth
                journey: page.journey
            }
        }
    }
    // The keyboard comes to the page whenever it is shown, so Escape and Tab work at once.
    T.StackView.onActivated: forceActiveFocus()
}
