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
                screen: "pyq"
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
    Flickable {
        id: list
        objectName: "pyqExamList"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentHeight: column.implicitHeight + 8 + 24
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        // Pull to refresh: overshooting the top by 70 px.
        onDragEnded: if (contentY < -70 && page.cubit) page.cubit.reloadSilently()
        Column {
            id: column
            x: page.side; y: 8
            width: list.width - 2 * page.side
            spacing: 10
            Text {
                objectName: "pyqBoardEmpty"
                visible: (page.current.message || "") !== ""
                width: parent.width - 24
                x: 12
                topPadding: 32
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: page.current.message || ""
                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
                lineHeight: 1.5
                color: AppColors.textSecondary
            }
            Repeater {
                model: page.current.rows || []
                ZvPackageRow {
                    required property var modelData
                    objectName: "pyqExam_" + modelData.id
                    width: column.width
                    imageUrl: modelData.image
                    title: modelData.name
                    subtitleSpans: modelData.subtitle !== "" ? [{ text: modelData.subtitle }] : []
                    extra: modelData.attempted !== "" ? attemptedLine : null
                    actionLabel: "View papers"
                    badge: "Free"
                    onTap: pageState.openExam(modelData.id)
                    Component {
                        id: attemptedLine
                        Text {
                            objectName: "pyqExamAttempted"
                            text: modelData.attempted
                            font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.Bold
                            color: AppColors.dark ? "#E8A500" : "#8A6420"
                        }
                    }
                }
            }
        }
    }
}
