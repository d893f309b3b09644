import QtQuick
import QtQuick.Templates as T
import Zolvani

// The current-affairs reader: a vertical pager of the day's overview and its
// stories under a floating header. CurrentAffairsScreenState decides every
// turn; the pager only animates what it is told and says where it settled.
Rectangle {
    id: screen
    objectName: "currentAffairsScreen"
    color: AppColors.surface
    property var initialDate
    property var initialStoryId
    readonly property bool wide: CaLook.isWide(width)
    readonly property real headerHeight: 76
    focus: true
    // The reader answers the page keys as soon as it shows, and again when
    // a page above it closed.
    Component.onCompleted: forceActiveFocus()
    // Not from the language question, asked as the page comes in: the
    // keyboard stays in that sheet, or Tab would walk the page behind it.
    T.StackView.onActivated: if (!languageAsked) forceActiveFocus()
    property var languageAsked: null

    CurrentAffairsScreenState {
        id: ca
        objectName: "currentAffairsState"
        initialDate: screen.initialDate ?? ""
        initialStoryId: screen.initialStoryId ?? ""
        onTurnTo: (target, animated) => pager.turn(target, animated)
        onAskLanguage: screen.languageAsked = ZvSheets.show(screen, languageSheet, {selected: ca.language},
                                                            {dismissible: false, scroll: false}, result => {
            screen.languageAsked = null
            ca.chooseLanguage(result === undefined ? "" : result)
        })
        onOpenDatePicker: ZvSheets.show(screen, datePicker, {screen: ca}, {scroll: false},
                                        result => { if (result !== undefined) ca.pickDate(result) })
    }
    Component { id: languageSheet; CaLanguageSheet { } }
    Component { id: datePicker; CaDatePickerSheet { } }
    Component { id: filtersSheet; CaFiltersSheet { } }

    Keys.onPressed: event => {
        // The coach tip stands over everything: no key reaches what is under it.
        if (ca.languageTipShown) {
            if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) tipClose.forceActiveFocus(Qt.TabFocusReason)
            else if (event.key === Qt.Key_Escape || event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                     || event.key === Qt.Key_Space) ca.dismissLanguageTip()
            event.accepted = true
            return
        }
        if (event.key === Qt.Key_Right || event.key === Qt.Key_PageDown) ca.nextByKey()
        else if (event.key === Qt.Key_Left || event.key === Qt.Key_PageUp) ca.previousByKey()
        else if (event.key === Qt.Key_Escape) ca.escape()
        else return
        event.accepted = true
    }

    ListView {
        id: pager
        objectName: "caPager"
        anchors.fill: parent
        orientation: ListView.Vertical
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: height
        model: ca.storyCount + 1
        // Where the pager comes to rest after a move.
        property int target: 0

        function turn(index, animated) {
            target = index
            move.stop()
            const from = contentY
            positionViewAtIndex(index, ListView.Beginning)
            const to = contentY
            if (!animated || Math.abs(from - to) < 1) {
                ca.settled(index)
                return
            }
            contentY = from
            move.to = to
            move.start()
        }
        NumberAnimation {
            id: move
            target: pager
            property: "contentY"
            duration: ThemeSettings.reduceMotion ? 0 : 320
            easing.type: Easing.OutCubic
            onFinished: ca.settled(pager.target)
        }
        // A new size lays the pages out again; the page shown stays in place.
        onHeightChanged: Qt.callLater(() => { if (!move.running) pager.positionViewAtIndex(pager.target, ListView.Beginning) })
        onWidthChanged: Qt.callLater(() => { if (!move.running) pager.positionViewAtIndex(pager.target, ListView.Beginning) })

        delegate: Item {
            id: slot
            required property int index
            width: pager.width
            height: pager.height
            // A wheel turn that the page's own text did not take.
            WheelHandler {
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                onWheel: event => {
                    const text = slot.index === 0 ? pageLoader.item : (pageLoader.item ? pageLoader.item.text : null)
                    const down = event.angleDelta.y < 0
                    if (text && text.contentHeight > text.height && (down ? !text.atYEnd : !text.atYBeginning)) {
                        text.flick(0, down ? -800 : 800)
                        return
                    }
                    ca.wheel(slot.index, down ? 1 : -1)
                }
            }
            Loader {
                id: pageLoader
                anchors.fill: parent
                sourceComponent: slot.index === 0 ? overviewPage : storyPage
                property int pageIndex: slot.index
            }
        }
    }

    Component {
        id: overviewPage
        CaOverview {
            holder: ca
            topInset: screen.headerHeight
        }
    }
    Component {
        id: storyPage
        CaStoryPage {
            // One story, read again whenever the day's stories change.
            readonly property var shown: (ca.storyCount, ca.storyAt(pageIndex - 1))
            story: shown.id !== undefined ? shown : ({ exams: [], title: "", summary: "", category: "", dayOfMonth: "", month: "", year: "" })
            pageIndex: parent ? parent.pageIndex : 0
            holder: ca
            beside: screen.wide
            topInset: screen.headerHeight
            bottomExtra: ca.showQuizPrompt && pageIndex === ca.storyCount ? 84 : 0
            quizAction: ca.hasQuiz && pageIndex === ca.storyCount
            quizAttempted: ca.quizAttempted
        }
    }

    // The header floats over the pages; over a story's picture it turns light.
    Rectangle {
        id: header
        objectName: "caHeader"
        readonly property bool overPicture: ca.onStoryPage && !screen.wide
        width: parent.width
        height: screen.headerHeight
        color: overPicture ? "transparent" : AppColors.surface
        Rectangle {
            visible: !header.overPicture
            anchors.bottom: parent.bottom
            width: parent.width; height: 1
            color: AppColors.borderLight
        }
        // One segment per story while they stay wide enough to tell apart;
        // past that one bar, so a day of a thousand stories draws two items.
        Row {
            id: progress
            objectName: "caProgress"
            visible: ca.onStoryPage
            x: 16; y: 6
            width: parent.width - 32
            height: 3
            spacing: 3
            readonly property bool segmented: ca.storyCount * 9 <= width
            readonly property color rest: header.overPicture ? Qt.rgba(1, 1, 1, 0.4)
                                        : AppColors.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0.086, 0.078, 0.059, 0.08)
            Repeater {
                model: ca.onStoryPage && progress.segmented ? ca.storyCount : 0
                Rectangle {
                    required property int index
                    width: (progress.width - (ca.storyCount - 1) * 3) / Math.max(1, ca.storyCount)
                    height: 3; radius: 2
                    color: index + 1 <= ca.page ? "#FFD400" : progress.rest
                }
            }
            Rectangle {
                visible: !progress.segmented
                width: progress.width; height: 3; radius: 2
                color: progress.rest
                Rectangle { width: parent.width * ca.page / Math.max(1, ca.storyCount); height: 3; radius: 2; color: "#FFD400" }
            }
        }
        Row {
            id: bar
            anchors { left: parent.left; right: parent.right; leftMargin: 12; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 8
            readonly property color buttonFill: header.overPicture ? Qt.rgba(1, 1, 1, 0.28) : (AppColors.dark ? AppColors.softBg : "#F4F3F0")
            readonly property color buttonInk: header.overPicture ? "white" : AppColors.textPrimary
            CaCircleButton {
                objectName: "caBack"
                glyph: ca.onStoryPage ? "home" : "arrow_back_ios_new"
                tooltip: ca.onStoryPage ? "Back to the overview" : "Back"
                fill: bar.buttonFill; ink: bar.buttonInk
                onTap: ca.back()
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: bar.width - 40 - bar.spacing - (ca.onStoryPage ? 4 * (40 + bar.spacing) : 40 + bar.spacing)
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    text: "Current Affairs"
                    font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.ExtraBold
                    color: header.overPicture ? "white" : AppColors.textPrimary
                }
                Text {
                    objectName: "caPosition"
                    visible: ca.onStoryPage
                    text: ca.position
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
                    color: header.overPicture ? "white" : AppColors.textSecondary
                }
            }
            CaCircleButton {
                objectName: "caPrevious"
                visible: ca.onStoryPage
                glyph: "keyboard_arrow_up"
                tooltip: ca.previousTooltip
                fill: bar.buttonFill; ink: bar.buttonInk
                onTap: ca.previousByKey()
            }
            CaCircleButton {
                objectName: "caNext"
                visible: ca.onStoryPage
                enabled: ca.page < ca.storyCount
                glyph: "keyboard_arrow_down"
                tooltip: "Next story"
                fill: bar.buttonFill; ink: bar.buttonInk
                onTap: ca.goToPage(ca.page + 1)
            }
            CaCircleButton {
                objectName: "caBookmark"
                visible: ca.onStoryPage
                readonly property bool saved: ca.currentStory.saved ?? false
                glyph: saved ? "bookmark" : "bookmark_border"
                tooltip: saved ? "Remove bookmark" : "Bookmark this story"
                fill: saved ? "#FFF4C7" : bar.buttonFill
                ink: saved ? "#E8A500" : bar.buttonInk
                onTap: ca.toggleSaved(ca.page)
            }
            CaCircleButton {
                id: filterButton
                objectName: "caFilters"
                glyph: "filter_list"
                tooltip: ca.filterTooltip
                dot: ca.filtered
                fill: bar.buttonFill; ink: bar.buttonInk
                onTap: ZvSheets.show(screen, filtersSheet, {screen: ca}, {})
            }
        }
    }

    CaQuizPrompt {
        id: prompt
        objectName: "caQuizPrompt"
        visible: ca.hasQuiz && opacity > 0
        enabled: ca.showQuizPrompt
        opacity: ca.showQuizPrompt ? 1 : 0
        readonly property real leftEdge: screen.wide ? screen.width / 2 + 12 : Math.max(16, (screen.width - 560) / 2)
        readonly property real rightEdge: screen.wide ? 16 : leftEdge
        x: leftEdge
        width: screen.width - leftEdge - rightEdge
        y: screen.height - 72 - height + (ca.showQuizPrompt ? 0 : 0.4 * height)
        Behavior on opacity { NumberAnimation { duration: ThemeSettings.reduceMotion ? 0 : 200 } }
        Behavior on y { NumberAnimation { duration: ThemeSettings.reduceMotion ? 0 : 260; easing.type: Easing.OutCubic } }
        onQuiz: ca.openQuizFromPrompt()
        onDismiss: ca.closeQuizPrompt()
    }

    // Shown once, after the first choice of language: where to change it later.
    // It holds the keyboard while it stands, on "Got it" (Tab stays there),
    // and gives it back to the reader when it closes.
    Item {
        id: tip
        objectName: "caLanguageTip"
        anchors.fill: parent
        visible: ca.languageTipShown
        onVisibleChanged: visible ? tipClose.forceActiveFocus(Qt.TabFocusReason) : screen.forceActiveFocus()
        readonly property point target: visible ? filterButton.mapToItem(screen, 0, 0) : Qt.point(0, 0)
        Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.7) }
        Rectangle {
            x: tip.target.x - 6; y: tip.target.y - 6
            width: filterButton.width + 12; height: filterButton.height + 12
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: "#FFD400"
        }
        Rectangle {
            width: 260
            x: Math.max(16, Math.min(tip.target.x + filterButton.width + 6 - 260, screen.width - 260 - 16))
            y: tip.target.y + filterButton.height + 18
            height: tipText.implicitHeight + 24
            radius: 14
            color: AppColors.dark ? "#2A2A2E" : "white"
            Accessible.role: Accessible.AlertMessage
            Accessible.name: "Change language anytime"
            Column {
                id: tipText
                x: 12; y: 12
                width: parent.width - 24
                spacing: 6
                Text { text: "Change language anytime"; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: AppColors.textPrimary }
                Text { width: parent.width; wrapMode: Text.Wrap; text: "Click here to switch between English and हिंदी, or to filter by topic and exam."; font.family: "Poppins"; font.pixelSize: 12; lineHeight: 1.4; color: AppColors.textSecondary }
                Text {
                    id: tipClose
                    objectName: "caLanguageTipClose"
                    anchors.right: parent.right
                    text: "Got it"
                    font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                    color: AppColors.dark ? "#FFD400" : "#8A6420"
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    readonly property bool visualFocus: activeFocus
                    // Every key is the tip's, as on the reader beneath.
                    Keys.forwardTo: [screen]
                    ZvFocusRing { cornerRadius: 4 }
                }
            }
        }
        TapHandler { onTapped: ca.dismissLanguageTip() }
    }
}
