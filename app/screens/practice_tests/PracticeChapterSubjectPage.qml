import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The tests of one subject: chapter tags, the chapter panel, search and the
// test cards, on the screen's shared state holder.
Rectangle {
    id: page
    objectName: "practiceChapterSubjectPage"
    property PracticeTestsCubit cubit
    readonly property bool panelOpen: pageState.panelOpen
    readonly property var shown: cubit ? cubit.subjectPage : ({})
    readonly property real side: width >= 720 ? 24 : 16
    color: AppColors.surface

    PracticeTestsPageState {
        id: pageState
        cubit: page.cubit
        kind: PracticeTestsPageState.Subject
        // Whatever field held the keyboard lets it go when the page is back.
        onUncovered: page.forceActiveFocus()
    }
    // Back closes the panel first, then the page.
    PopScope {
        canPop: !pageState.panelOpen
        onPopRefused: pageState.panelOpen = false
    }

    ZvAppHeader {
        id: header
        objectName: "practiceSubjectHeader"
        width: parent.width
        title: page.shown.title || ""
        onBack: AppRouter.maybePop()
    }
    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        PracticeChapterTags {
            id: tags
            objectName: "practiceChapterTags"
            x: page.side
            width: parent.width - 2 * page.side
            tags: page.shown.tags || []
            panelOpen: page.panelOpen
            onPick: function(id) { pageState.pickChapter(id) }
            onTogglePanel: pageState.panelOpen = !pageState.panelOpen
        }
        PracticeSearchField {
            id: search
            objectName: "practiceSubjectSearch"
            // Behind the panel's scrim: out of Tab's way while it is open.
            enabled: !page.panelOpen
            anchors { top: tags.bottom; topMargin: 10 }
            x: page.side
            width: parent.width - 2 * page.side
            height: 46
            hint: "Search tests"
            text: page.cubit ? page.cubit.query : ""
            onEdited: function(text) { page.cubit.setQuery(text) }
            onCleared: page.cubit.setQuery("")
        }
        // The list follows the keyboard: what Tab reaches comes into view.
        ZvKeysInSight { flickable: list }
        Flickable {
            id: list
            objectName: "practiceTestList"
            enabled: !page.panelOpen
            anchors { left: parent.left; right: parent.right; top: search.bottom; bottom: parent.bottom }
            contentHeight: column.implicitHeight + 96
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            C.ScrollBar.vertical: C.ScrollBar {}
            Column {
                id: column
                x: page.side; y: 12
                width: list.width - 2 * page.side
                spacing: 10
                PracticeTestsFailed {
                    objectName: "practiceTestsFailed"
                    visible: !!page.shown.failed
                    width: parent.width
                    message: page.shown.failedText || ""
                    onRetry: page.shown.retriesSearch ? page.cubit.retrySearch() : page.cubit.retryListedTests()
                }
                PracticeTestCards {
                    objectName: "practiceTestCards"
                    width: parent.width
                    items: page.shown.cards || []
                    onStart: function(i) { page.cubit.startChapterTest(i) }
                    onSolution: function(i) { page.cubit.openChapterSolution(i) }
                    onAnalysis: function(i) { page.cubit.openChapterAnalysis(i) }
                }
                Item {
                    visible: !!page.shown.loading
                    width: parent.width
                    height: (page.shown.cards || []).length > 0 ? 40 : 110
                    ZvSpinner { anchors.horizontalCenter: parent.horizontalCenter; anchors.bottom: parent.bottom; size: 24; color: "#E8A500" }
                }
                PracticeMessage {
                    visible: (page.shown.message || "") !== ""
                    width: parent.width
                    text: page.shown.message || ""
                }
            }
        }
        // The chapter panel over the search and the list.
        Rectangle {
            objectName: "practicePanelScrim"
            visible: page.panelOpen
            anchors { left: parent.left; right: parent.right; top: search.top; bottom: parent.bottom }
            color: AppColors.dark ? Qt.rgba(0, 0, 0, 0.35) : Qt.rgba(0, 0, 0, 0.08)
            MouseArea { anchors.fill: parent; onClicked: pageState.panelOpen = false }
            PracticePickPanel {
                id: pickPanel
                objectName: "practicePickPanel"
                y: 0
                x: page.width >= 720 ? parent.width - page.side - width : page.side
                width: page.width >= 720 ? 400 : parent.width - 2 * page.side
                maxHeight: page.height / 2
                caption: "CHAPTERS"
                entries: page.shown.pick || []
                // Closed from inside, the panel hands the keys back to its
                // button before it goes.
                onPick: function(id) {
                    if (pickPanel.hasKeys) tags.focusToggle()
                    pageState.pickChapter(id)
                }
                onCloseAsked: {
                    tags.focusToggle()
                    pageState.panelOpen = false
                }
            }
        }
        // Opened, the panel takes the keys: it is the next stop of the
        // keyboard whatever lies behind its scrim.
        Connections {
            target: pageState
            function onPanelOpenChanged() { if (pageState.panelOpen) Qt.callLater(pickPanel.takeKeys) }
        }
    }
}
