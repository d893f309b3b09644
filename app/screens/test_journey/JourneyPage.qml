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
            anchors.fill: parent
            visible: page.journey && page.journey.hasTests
            Flow {
                id: compareBar
                objectName: "journeyCompareBar"
                visible: page.showCompareBar
                x: page.inset; y: 4
                width: page.width - 2 * page.inset
                height: visible ? implicitHeight : 0
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    height: 32; verticalAlignment: Text.AlignVCenter
                    // A large text size shrinks the label to its row.
                    width: Math.min(implicitWidth, compareBar.width)
                    fontSizeMode: Text.Fit; minimumPixelSize: 8
                    text: "Compare"; color: page.dark ? "#9A958C" : "#8A857C"; font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale
                }
                Repeater {
                    model: page.journey ? page.journey.compares : []
                    ZvChoiceChip {
                        required property var modelData
                        objectName: "journeyCompare_" + modelData.label
                        label: modelData.label
                        selected: modelData.on
                        onTap: page.journey.toggleCompare(modelData.value)
                    }
                }
            }
            Flickable {
                id: scroller
                objectName: "journeyScroll"
                anchors { fill: parent; topMargin: compareBar.height + 16 }
                contentHeight: columns.height + 24
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                onDragEnded: if (contentY < -40) page.journey.reload()
                Flow {
                    id: columns
                    x: page.inset
                    width: page.width - 2 * page.inset
                    spacing: 28
                    JourneyHeroCard {
                        width: page.wide ? (columns.width - 28) * (page.windowWidth >= 1200 ? 11 / 31 : page.windowWidth >= 1000 ? 12 / 22 : 0.5)
                                         : columns.width
                        journey: page.journey
                    }
                    Column {
                        width: page.wide ? columns.width - 28 - parent.children[0].width : columns.width
                        spacing: 12
                        Rectangle {
                            objectName: "journeySelectedChip"
                            visible: page.journey && page.journey.selectionLabel !== ""
                            height: 34; radius: 17
                            width: Math.min(parent.width, selectedText.implicitWidth + 52)
                            color: page.dark ? "#26241F" : "#F4F1EC"
                            Text {
                                textFormat: Text.PlainText
                                id: selectedText
                                x: 14; anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 48; elide: Text.ElideRight
                                text: page.journey ? page.journey.selectionLabel : ""
                                color: page.dark ? "#F2F0EC" : "#16151A"; font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.DemiBold
                            }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "journeyClearSelection"
                                anchors.right: parent.right; anchors.rightMargin: 12; anchors.verticalCenter: parent.verticalCenter
                                text: "close"; font.family: "Material Icons Round"; font.pixelSize: 18 * AppTheme.textScale
                                color: page.dark ? "#9A958C" : "#8A857C"
                                activeFocusOnTab: true
                                TapKeys.onTapped: page.journey.clearSelection()
                                Rectangle { anchors.fill: parent; anchors.margins: -3; radius: 6; color: "transparent"; border.width: parent.activeFocus ? 2 : 0; border.color: page.dark ? "#D9A36A" : "#C68B4E" }
                                TapHandler { onTapped: page.journey.clearSelection() }
                                Accessible.role: Accessible.Button
                                Accessible.name: "Clear selection"
                            }
                        }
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
                        Text {
                            textFormat: Text.PlainText
                            objectName: "journeyDoubledNote"
                            width: parent.width
                            visible: text !== ""
                            leftPadding: 4; rightPadding: 4
                            wrapMode: Text.Wrap
                            text: page.journey ? page.journey.doubledNote : ""
                            color: page.dark ? "#9A958C" : "#8A857C"; font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale
                        }
                    }
                }
            }
        }
    }
    Keys.onEscapePressed: AppRouter.maybePop()
    // The keyboard comes to the page whenever it is shown, so Escape and Tab work at once.
    T.StackView.onActivated: forceActiveFocus()
}
