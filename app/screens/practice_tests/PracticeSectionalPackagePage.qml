import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The tests of one sectional package: section tabs, search and test cards.
Rectangle {
    id: page
    objectName: "practiceSectionalPackagePage"
    property PracticeTestsCubit cubit
    readonly property var shown: cubit ? cubit.packagePage : ({})
    readonly property real side: width >= 720 ? 24 : 16
    color: AppColors.surface

    PracticeTestsPageState {
        id: pageState
        cubit: page.cubit
        kind: PracticeTestsPageState.Package
        onUncovered: page.forceActiveFocus()
    }

    ZvAppHeader {
        id: header
        objectName: "practicePackageHeader"
        width: parent.width
        title: page.shown.title || ""
        onBack: AppRouter.maybePop()
    }
    // The list follows the keyboard: what Tab reaches comes into view.
    ZvKeysInSight { flickable: list }
    Flickable {
        id: list
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentHeight: column.implicitHeight + 96
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        Column {
            id: column
            x: page.side
            width: list.width - 2 * page.side
            spacing: 10
            PracticeSectionTabs {
                objectName: "practiceSectionTabs"
                visible: (page.shown.tabs || []).length > 0
                width: parent.width
                items: page.shown.tabs || []
                onSelect: function(id) { page.cubit.selectSection(id) }
            }
            PracticeSearchField {
                objectName: "practicePackageSearch"
                width: parent.width
                height: 44
                hint: page.shown.hint || ""
                text: page.cubit ? page.cubit.query : ""
                onEdited: function(text) { page.cubit.setQuery(text) }
                onCleared: page.cubit.setQuery("")
            }
            PracticeTestsFailed {
                visible: !!page.shown.failed
                width: parent.width
                message: page.shown.failedText || ""
                onRetry: page.cubit.retryFailedSections()
            }
            PracticeTestCards {
                objectName: "practiceSectionalCards"
                width: parent.width
                items: page.shown.cards || []
                onStart: function(i) { page.cubit.startSectionalTest(i) }
                onSolution: function(i) { page.cubit.openSectionalSolution(i) }
                onAnalysis: function(i) { page.cubit.openSectionalAnalysis(i) }
            }
            Item {
                visible: !!page.shown.pending
                width: parent.width
                height: (page.shown.cards || []).length > 0 ? 40 : 80
                ZvSpinner { anchors.horizontalCenter: parent.horizontalCenter; anchors.bottom: parent.bottom; size: 24; color: "#E8A500" }
            }
            PracticeMessage {
                visible: (page.shown.message || "") !== ""
                width: parent.width
                text: page.shown.message || ""
            }
        }
    }
}
