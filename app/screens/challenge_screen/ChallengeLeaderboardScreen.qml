import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The challenge points table: the podium, the student's own rank and
// everyone else, further players as the list nears its end.
Rectangle {
    id: screen
    objectName: "challengeLeaderboardScreen"
    readonly property alias leaderboardState: holder
    color: AppColors.surface
    focus: true
    // A page that comes in takes the keyboard, so Escape and Tab work at
    // once; one that comes back keeps the control that had it.
    T.StackView.onActivated: {
        if (!ZvKit.holdsKeys(screen)) screen.forceActiveFocus()
    }

    ChallengeLeaderboardState {
        id: holder
        objectName: "challengeLeaderboardState"
    }

    ZvAppHeader {
        id: header
        objectName: "challengeLeaderboardHeader"
        width: parent.width
        title: "Leaderboard"
        onBack: AppRouter.maybePop()
    }
    // Tab through the cards scrolls the one with the keyboard into view.
    ZvKeysInSight { flickable: list }

    Item {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }

        ZvSpinner { objectName: "challengeLeaderboardLoader"; anchors.centerIn: parent; size: 28; visible: holder.phase === "loading" }

        ZvLoadError {
            objectName: "challengeLeaderboardError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            visible: holder.phase === "error"
            error: holder.errorText
            onRetry: holder.retry()
        }

        ChallengeMessage {
            objectName: "challengeLeaderboardEmpty"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: holder.phase === "empty"
            title: "No rankings yet"
            message: "Play a challenge to get on the board."
        }

        // The rows below the podium are made as they scroll into view: the
        // table pages on for as long as the student scrolls.
        ListView {
            id: list
            objectName: "challengeLeaderboardList"
            anchors.fill: parent
            visible: holder.phase === "list"
            clip: true
            bottomMargin: 24
            // Always draggable, so that it can be pulled down to refresh.
            boundsBehavior: Flickable.DragOverBounds
            C.ScrollBar.vertical: C.ScrollBar {}
            readonly property real side: width >= 760 ? Math.max(24, (width - 720) / 2) : 0
            readonly property real maxOffset: Math.max(0, contentHeight + bottomMargin - height)
            // Once the view is laid out, never from within a change: the
            // footer growing as a page loads moves the view.
            function checkEnd() { holder.scrolledTo(contentY - originY, maxOffset) }
            onContentYChanged: Qt.callLater(checkEnd)
            onContentHeightChanged: Qt.callLater(checkEnd)
            onDragEnded: if (contentY < originY - 70) holder.refresh()
            // Nothing in the table takes the keyboard, so the table itself
            // does: arrows and page keys scroll it, and further players come
            // as its end nears, as they do for a finger.
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: "Leaderboard"
            function scrollBy(step) {
                contentY = originY + Math.max(0, Math.min(contentY - originY + step, maxOffset))
            }
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Down) scrollBy(60)
                else if (event.key === Qt.Key_Up) scrollBy(-60)
                else if (event.key === Qt.Key_PageDown || event.key === Qt.Key_Space) scrollBy(height * 0.9)
                else if (event.key === Qt.Key_PageUp) scrollBy(-height * 0.9)
                else if (event.key === Qt.Key_Home) scrollBy(-(contentY - originY))
                else if (event.key === Qt.Key_End) scrollBy(contentHeight)
                else return
                event.accepted = true
            }

            header: ZvLeaderboard {
                id: board
                objectName: "challengeLeaderboardBoard"
                x: list.side
                width: list.width - 2 * list.side
                flat: true
                rowsInline: false
                title: "Challenge points"
                // The header row variant: the centred title alone does
                // not settle its height in a list.
                trailing: Component { Item { implicitWidth: 1; implicitHeight: 1 } }
                entries: holder.entries
                me: holder.me
                emptyText: holder.entries.length === 0 ? "No other players on the board yet." : null
            }
            model: KeyedRowsModel { id: rows; rows: holder.entries.slice(3); keyName: "rank" }
            delegate: ZvLeaderboardRow {
                required property var row
                required property int index
                objectName: "zvLeaderboardRow"
                x: list.side + 16
                width: list.width - 2 * list.side - 32
                entry: row
                isLast: index === rows.count - 1
            }
            footer: ZvMoreFooter {
                objectName: "challengeLeaderboardMore"
                x: list.side
                width: list.width - 2 * list.side
                loadingMore: holder.loadingMore
                failed: holder.loadMoreFailed
                spinnerSize: 24
                onRetry: holder.retryMore()
            }
        }

        ZvFocusRing {
            objectName: "challengeLeaderboardFocusRing"
            control: list
            anchors.margins: 2
            visible: list.activeFocus && list.visible
        }
    }
}
