import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The exams of one board, each opening its papers, on the catalogue's shared
// state holder. A board the catalogue no longer has shows an empty page.
Rectangle {
    id: page
    objectName: "pyqBoardScreen"
    property PyqCubit cubit
    property string boardId
    property string boardName
    readonly property real side: 16
    color: AppColors.surface

    PyqPageState {
        id: pageState
        objectName: "pyqBoardPageState"
        cubit: page.cubit
        kind: PyqPageState.Board
        boardId: page.boardId
        boardName: page.boardName
        onUncovered: page.forceActiveFocus()
    }
    Connections {
        target: page.cubit
        function onChanged() { page.shownRevision++ }
    }
    property int shownRevision: 0
    readonly property var current: { shownRevision; return cubit ? cubit.boardPage(boardId) : ({}) }

    ZvAppHeader {
        id: header
        objectName: "pyqBoardHeader"
        width: parent.width
        title: pageState.boardTitle
        onBack: AppRouter.maybePop()
        actions: [
            ZvTestsNewOnly {
                screenKey: "pyq"
                visible: shows && !!page.cubit && page.cubit.journeyAvailable
                ZvHeaderPill {
                    objectName: "pyqBoardJourneyPill"
                    compact: ZvTestsModeKit.journeyIconOnly(page.width)
                    label: "My Journey"
                    onTap: page.cubit.openJourney(page.boardId)
                }
            },
            PracticeHistoryButton { objectName: "pyqBoardHistoryButton"; filter: "pyq" }
        ]
    }
    // One row per exam, each made as it scrolls into view: a board may
    // list hundreds.
    ListView {
        id: list
        objectName: "pyqExamList"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        topMargin: 8
        bottomMargin: 24
        spacing: 10
        // A screen of rows made ahead each way: Tab goes on from the row in
        // view to the next, which must be there.
        cacheBuffer: Math.max(0, height)
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        // Pull to refresh: overshooting the top by 70 px.
        onDragEnded: if (contentY - originY < -list.topMargin - 70 && page.cubit) page.cubit.reloadSilently()
        header: Text {
            objectName: "pyqBoardEmpty"
            visible: (page.current.message || "") !== ""
            x: page.side + 12
            width: list.width - 2 * page.side - 24
            height: visible ? implicitHeight : 0
            topPadding: 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: page.current.message || ""
            font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
            lineHeight: 1.5
            color: AppColors.textSecondary
        }
        model: page.current.rows || []
        delegate: ZvPackageRow {
            id: row
            required property var modelData
            required property int index
            objectName: "pyqExam_" + modelData.id
            x: page.side
            width: list.width - 2 * page.side
            imageUrl: modelData.image
            title: modelData.name
            subtitleSpans: modelData.subtitle !== "" ? [{ text: modelData.subtitle }] : []
            extra: modelData.attempted !== "" ? attemptedLine : null
            actionLabel: "View papers"
            badge: "Free"
            onTap: pageState.openExam(modelData.id)
            // Tab may land on a row outside the view: bring it in.
            onActiveFocusChanged: if (activeFocus) list.positionViewAtIndex(index, ListView.Contain)
            Component {
                id: attemptedLine
                Text {
                    objectName: "pyqExamAttempted"
                    text: row.modelData.attempted
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.Bold
                    color: AppColors.dark ? "#E8A500" : "#8A6420"
                }
            }
        }
    }
}
