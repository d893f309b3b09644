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
        Flickable {
            id: list
            objectName: "practicePackageList"
            anchors.fill: parent
            visible: pageState.switchError === "" && !page.current.switching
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
                    visible: !!page.current.failed
                    width: parent.width
                    message: page.current.failedText || ""
                    onRetry: page.cubit.retryFailedSections()
                }
                Repeater {
                    model: page.current.packages || []
                    ZvPackageRow {
                        required property var modelData
                        objectName: "practicePackage_" + modelData.id
                        width: column.width
                        imageUrl: modelData.logo
                        title: modelData.name
                        subtitleSpans: [{ text: modelData.subtitle }]
                        extra: modelData.taken !== "" ? takenLine : null
                        actionLabel: "View tests"
                        onTap: pageState.openPackage(modelData.id)
                        Component {
                            id: takenLine
                            Text {
                                text: modelData.taken
                                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                                color: AppColors.dark ? "#E8A500" : "#8A6420"
                            }
                        }
                    }
                }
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
