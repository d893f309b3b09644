import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// Chapter tests (subjects) or sectional tests (exam boards): the first page
// of the practice tests screen. It owns the state holder that every page it
// opens shares.
Rectangle {
    id: screen
    objectName: "practiceTestsScreen"
    // Escape leaves the page as its back button does.
    property int view: 0
    readonly property alias cubit: holder
    readonly property alias page: pageState
    readonly property bool switchInHeader: ZvTestsModeKit.inHeader(width)
    color: AppColors.surface

    PracticeTestsCubit {
        id: holder
        objectName: "practiceTestsCubit"
        view: screen.view
        onAskModeRaised: ZvTestsModePicker.show(screen, holder.screenKey, function(mode) {
            if (mode) holder.pickModeKey(mode)
        })
    }
    PracticeTestsPageState {
        id: pageState
        cubit: holder
        kind: PracticeTestsPageState.View
        onUncovered: screen.forceActiveFocus()
    }

    ZvAppHeader {
        id: header
        objectName: "practiceTestsHeader"
        width: parent.width
        title: holder.title
        onBack: AppRouter.maybePop()
        actions: [
            ZvTestsModeSwitch { visible: screen.switchInHeader && choices.length > 0; screenKey: holder.screenKey },
            ZvTestsNewOnly {
                screenKey: holder.screenKey
                visible: shows && holder.journeyAvailable
                ZvHeaderPill {
                    objectName: "practiceJourneyPill"
                    // The icon alone where the switch gives up the header too.
                    compact: !screen.switchInHeader
                    label: "My Journey"
                    onTap: holder.openJourney()
                }
            },
            PracticeHistoryButton { objectName: "practiceHistoryButton"; filter: holder.screenKey }
        ]
    }
    ZvTestsModeChips {
        id: chips
        anchors.top: header.bottom
        visible: !screen.switchInHeader && choices.length > 0
        screenKey: holder.screenKey
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: chips.visible ? chips.bottom : header.bottom; bottom: parent.bottom }
        visible: !holder.askMode
        readonly property real side: width >= 720 ? 24 : 16

        ZvSpinner {
            anchors.centerIn: parent
            visible: holder.status <= 1
            size: 28
            color: "#E8A500"
        }
        ZvLoadError {
            objectName: "practiceTestsError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            visible: holder.status === 3
            error: holder.errorMessage
            onRetry: holder.reload()
        }
        PracticeMessage {
            anchors.centerIn: parent
            width: parent.width
            visible: holder.status === 2 && holder.bodyMessage !== ""
            text: holder.bodyMessage
        }
        // Subjects of the chapter tests, in lines made as they scroll into view.
        // The list follows the keyboard: what Tab reaches comes into view.
        ZvKeysInSight { flickable: subjects }
        ListView {
            id: subjects
            objectName: "practiceSubjects"
            anchors.fill: parent
            visible: holder.status === 2 && holder.view === 0 && holder.bodyMessage === ""
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            C.ScrollBar.vertical: C.ScrollBar {}
            topMargin: 8
            bottomMargin: 96
            spacing: 10
            readonly property int columns: DesktopColumns.count(6, subjects.width, 400)
            model: ColumnLinesModel {
                columns: subjects.columns
                cellRole: "row"
                source: KeyedRowsModel { rows: holder.subjects; keyName: "id" }
            }
            delegate: DesktopColumnsRow {
                id: subjectRow
                required property var cells
                x: body.side
                width: subjects.width - 2 * body.side
                count: subjects.columns
                // A count, not the subjects: a subject changed in place keeps its card.
                Repeater {
                    model: subjectRow.cells.length
                    PracticeSubjectCard {
                        required property int index
                        readonly property var shown: subjectRow.cells[index] || ({})
                        objectName: "practiceSubject_" + shown.id
                        subject: shown
                        onTap: pageState.openSubject(shown.id)
                    }
                }
            }
        }
        // Exam boards of the sectional tests.
        ZvExamGroupGrid {
            id: boardGrid
            objectName: "practiceBoards"
            anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 8 }
            visible: holder.status === 2 && holder.view === 1 && holder.bodyMessage === ""
            itemCount: holder.boards.length
            footer: Item { width: 1; height: 96 }
            itemDelegate: ZvExamGroupCard {
                property int cardIndex: -1
                readonly property var board: holder.boards[cardIndex] || ({})
                objectName: "practiceBoard_" + cardIndex
                slug: board.id || ""
                name: board.name || ""
                logoUrl: board.logo || null
                onTap: pageState.openBoard(cardIndex)
            }
        }
    }
}
