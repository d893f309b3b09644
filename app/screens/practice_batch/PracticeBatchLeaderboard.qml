import QtQuick
import Zolvani

// The Leaderboard tab of a study plan's page: the kit's podium and rows, the
// student's own line, and more rows as the page nears its end.
Column {
    id: root
    property alias item: board.item
    property alias selected: board.selected
    function pageScrolled(offset, maxOffset) { board.pageScrolled(offset, maxOffset) }
    property bool infoShown: false
    // The page's scroll view: the board's rows are made as they come into it.
    property Flickable scroller: null

    PracticeBatchLeaderboardState {
        id: board
        objectName: "practiceBatchLeaderboardState"
    }

    Item {
        width: parent.width
        height: 280
        visible: board.loading || board.errorText !== ""
        ZvSpinner { anchors.centerIn: parent; visible: board.loading }
        ZvLoadError {
            objectName: "practiceBatchLeaderboardError"
            anchors.centerIn: parent
            width: parent.width
            visible: board.errorText !== ""
            error: board.errorText
            onRetry: board.retry()
        }
    }
    ZvLeaderboard {
        objectName: "practiceBatchLeaderboard"
        width: parent.width
        visible: !board.loading && board.errorText === ""
        height: visible ? implicitHeight : 0
        title: "Leaderboard"
        flat: true
        scroller: root.scroller
        entries: board.entries
        me: board.me
        emptyText: board.entries.length === 0 ? "No one has attempted a test yet. Be the first to get ranked!" : null
        trailing: Component {
            ZvHeaderButton {
                objectName: "practiceBatchRankingInfo"
                semanticLabel: "How ranking works"
                onTap: root.infoShown = !root.infoShown
                Rectangle {
                    anchors.centerIn: parent
                    width: 36; height: 36; radius: 18
                    color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
                    Text { anchors.centerIn: parent; text: "info_outline"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary }
                }
            }
        }
        subtitle: Component {
            Text { text: board.subtitle; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
        }
    }
    // How ranking works, under the board's header button.
    Column {
        objectName: "practiceBatchRankingRules"
        x: 20
        width: parent.width - 40
        visible: root.infoShown
        topPadding: 8
        Repeater {
            model: [
                { icon: "looks_one", text: "Only your first attempt of each test counts. Re-attempts don't change your score." },
                { icon: "sort", text: "Students are ordered by total marks, then accuracy, then number of tests taken." },
                { icon: "groups", text: "Everyone who attempted a test is ranked, whether or not they bought it." },
                { icon: "schedule", text: "Your rank updates a few seconds after you submit a test." }
            ]
            delegate: Row {
                required property var modelData
                width: parent.width
                spacing: 10
                bottomPadding: 14
                Text { text: modelData.icon; font.family: "Material Icons Round"; font.pixelSize: 20; color: "#E8A500" }
                Text { width: parent.width - 30; text: modelData.text; textFormat: Text.PlainText; wrapMode: Text.Wrap; lineHeight: 1.4
                       font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textPrimary }
            }
        }
    }
    ZvMoreFooter {
        objectName: "practiceBatchLeaderboardMore"
        width: parent.width
        loadingMore: board.footer === "loading"
        failed: board.footer === "retry"
        ended: board.footer === "end"
        retryText: "↻  Couldn't load more. Tap to retry"
        endText: "That's everyone"
        onRetry: board.loadMore()
    }
}
