import QtQuick
import Zolvani

// Previous-year papers: the boards of the catalogue as a grid, each opening
// its board page. Embedded in the practice page it is only the body (that
// page has the header); on its own it has a header of its own. It owns the
// state holder that its board pages share.
Rectangle {
    id: screen
    objectName: "pyqPapersScreen"
    property bool embedded: false
    readonly property alias cubit: holder
    readonly property alias page: pageState
    readonly property bool switchInHeader: ZvTestsModeKit.inHeader(width)
    color: AppColors.surface

    PyqCubit {
        id: holder
        objectName: "pyqCubit"
        onAskModeRaised: ZvTestsModePicker.show(screen, "pyq", function(mode) {
            if (mode) holder.pickModeKey(mode)
        })
    }
    PyqPageState {
        id: pageState
        objectName: "pyqPageState"
        cubit: holder
        kind: PyqPageState.Catalogue
        onUncovered: screen.forceActiveFocus()
    }

    ZvAppHeader {
        id: header
        objectName: "pyqHeader"
        visible: !screen.embedded
        width: parent.width
        height: visible ? implicitHeight : 0
        title: "Previous Year Papers"
        onBack: AppRouter.maybePop()
        actions: [
            ZvTestsModeSwitch { objectName: "pyqModeSwitch"; visible: screen.switchInHeader && choices.length > 0; screenKey: "pyq" },
            ZvTestsNewOnly {
                screenKey: "pyq"
                visible: shows && holder.journeyAvailable
                ZvHeaderPill {
                    objectName: "pyqJourneyPill"
                    compact: ZvTestsModeKit.journeyIconOnly(screen.width)
                    label: "My Journey"
                    onTap: holder.openJourney()
                }
            },
            PracticeHistoryButton { objectName: "pyqHistoryButton"; filter: "pyq" }
        ]
    }
    ZvTestsModeChips {
        id: chips
        objectName: "pyqModeChips"
        anchors.top: header.bottom
        visible: !screen.embedded && !screen.switchInHeader && choices.length > 0
        height: visible ? implicitHeight : 0
        width: parent.width
        screenKey: "pyq"
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: chips.bottom; bottom: parent.bottom }
        visible: !holder.askMode

        ZvSpinner {
            anchors.centerIn: parent
            visible: holder.status <= 1
            size: 28
            color: "#E8A500"
        }
        ZvLoadError {
            objectName: "pyqError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            visible: holder.status === 3
            error: holder.errorMessage
            onRetry: holder.reload()
        }
        PracticeMessage {
            objectName: "pyqEmpty"
            anchors.centerIn: parent
            width: parent.width
            visible: holder.status === 2 && holder.boards.length === 0
            text: "No previous year papers yet. Check back soon."
        }
        ZvExamGroupGrid {
            id: grid
            objectName: "pyqBoards"
            anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 8 }
            visible: holder.status === 2 && holder.boards.length > 0
            boundsBehavior: Flickable.DragOverBounds
            itemCount: holder.boards.length
            footer: Item { width: 1; height: 96 }
            // Pull to refresh: overshooting the top by 70 px.
            onDragEnded: if (contentY < originY - 70) holder.reloadSilently()
            itemDelegate: ZvExamGroupCard {
                property int cardIndex: -1
                readonly property var board: holder.boards[cardIndex] || ({})
                objectName: "pyqBoard_" + (board.id || "")
                slug: board.id || ""
                name: board.name || ""
                logoUrl: board.logo || null
                countText: board.countText || ""
                onTap: pageState.openBoard(board.id)
            }
        }
    }
}
