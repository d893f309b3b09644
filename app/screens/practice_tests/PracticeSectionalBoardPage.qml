import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The sectional packages of one board (or of all boards), on the screen's
// shared state holder.
Rectangle {
    id: page
    objectName: "practiceSectionalBoardPage"
    property PracticeTestsCubit cubit
    property string boardId
    property string boardName
    property string boardLogo
    readonly property real side: width >= 720 ? 24 : 16
    color: AppColors.surface

    PracticeTestsPageState {
        id: pageState
        cubit: page.cubit
        kind: PracticeTestsPageState.Board
        boardId: page.boardId
        boardName: page.boardName
        boardLogo: page.boardLogo
        onUncovered: page.forceActiveFocus()
    }
    Connections {
        target: page.cubit
        function onChanged() { page.shownRevision++ }
    }
    property int shownRevision: 0
    readonly property var current: { shownRevision; return cubit ? cubit.boardPage(boardId, boardLogo) : ({}) }

    ZvAppHeader {
        id: header
        objectName: "practiceBoardHeader"
        width: parent.width
        title: pageState.boardTitle
        onBack: AppRouter.maybePop()
    }
    Item {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        ZvLoadError {
            objectName: "practiceBoardSwitchError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            visible: pageState.switchError !== ""
            error: pageState.switchError
            onRetry: pageState.switchBoard()
        }
        ZvSpinner {
            anchors.centerIn: parent
            visible: pageState.switchError === "" && !!page.current.switching
            size: 28
            color: "#E8A500"
        }
        // The packages, each row made as it scrolls into view.
        // The list follows the keyboard: what Tab reaches comes into view.
        ZvKeysInSight { flickable: list }
        ListView {
            id: list
            objectName: "practicePackageList"
            anchors.fill: parent
            visible: pageState.switchError === "" && !page.current.switching
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            C.ScrollBar.vertical: C.ScrollBar {}
            topMargin: 12
            bottomMargin: 96
            spacing: 10
            readonly property real rowWidth: width - 2 * page.side
            header: Item {
                width: list.width
                height: failed.visible ? failed.height + 10 : 0
                PracticeTestsFailed {
                    id: failed
                    x: page.side
                    visible: !!page.current.failed
                    width: list.rowWidth
                    message: page.current.failedText || ""
                    onRetry: page.cubit.retryFailedSections()
                }
            }
            model: KeyedRowsModel { rows: page.current.packages || []; keyName: "id" }
            delegate: ZvPackageRow {
                id: packageRow
                required property var model
                readonly property var shown: model.row
                objectName: "practicePackage_" + shown.id
                x: page.side
                width: list.rowWidth
                imageUrl: shown.logo
                title: shown.name
                subtitleSpans: [{ text: shown.subtitle }]
                extra: shown.taken !== "" ? takenLine : null
                actionLabel: "View tests"
                onTap: pageState.openPackage(shown.id)
                Component {
                    id: takenLine
                    Text {
                        textFormat: Text.PlainText
                        text: packageRow.shown.taken
                        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                        color: AppColors.dark ? "#E8A500" : "#8A6420"
                    }
                }
            }
            footer: Column {
                x: page.side
                width: list.rowWidth
                topPadding: 10
                Item {
                    visible: !!page.current.pending
                    width: parent.width
                    height: (page.current.packages || []).length > 0 ? 40 : 80
                    ZvSpinner { anchors.horizontalCenter: parent.horizontalCenter; anchors.bottom: parent.bottom; size: 24; color: "#E8A500" }
                }
                PracticeMessage {
                    visible: (page.current.message || "") !== ""
                    width: parent.width
                    text: page.current.message || ""
                }
            }
        }
    }
}
