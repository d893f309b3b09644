import QtQuick
import QtQuick.Layouts
import Zolvani

// The ranked-list card: header, a podium of the top three (second, first,
// third), the signed-in user's line and the rows from fourth place down.
// It only presents: `entries` come fetched, ordered (best first) and
// formatted as {rank, name, subtitle, avatarUrl, score, scoreSuffix, isMe};
// `me` is {rank, score, hint, avatarUrl, lead, name} or null; `name` is the
// signed-in user's (ZvLeaderboardKit.myNameOf), "You" when absent.
// A board that may hold thousands of rows leaves them to its host's list
// (`rowsInline: false`): the host shows `rowEntries` as delegates of a view
// that makes them as they scroll in.
Rectangle {
    id: board
    property string title
    property var entries: []
    property var me: null
    property Component trailing: null
    property Component subtitle: null
    property var emptyText: null
    property bool flat: false
    property bool rowsInline: true
    // The page's scroll view, where the rows are made as they scroll in.
    property Flickable scroller: null

    readonly property var podiumOrder: ZvLeaderboardKit.podiumOrder(entries.length)
    readonly property var rowEntries: entries.slice(3)
    readonly property real topInset: flat ? 16 : 18
    readonly property real bottomInset: flat ? 12 : 8

    implicitWidth: 400
    implicitHeight: column.implicitHeight + topInset + bottomInset
    height: implicitHeight
    color: flat ? AppColors.surface : AppColors.containerColor
    radius: flat ? 0 : 20
    border.width: flat ? 0 : 1
    border.color: AppColors.borderLight

    Column {
        id: column
        x: 16
        y: board.topInset
        width: board.width - 32
        spacing: 0

        // Header: the title alone, centred, or beside the trailing control.
        Text {
            objectName: "zvLeaderboardTitle"
            visible: board.trailing === null
            width: parent.width
            height: visible ? implicitHeight : 0
            text: board.title
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.Bold
            color: AppColors.textPrimary
            Accessible.role: Accessible.Heading
            Accessible.name: board.title
        }
        RowLayout {
            visible: board.trailing !== null
            width: parent.width
            spacing: 12
            Text {
                objectName: "zvLeaderboardTitleRow"
                Layout.fillWidth: true
                text: board.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: "Poppins"; font.pixelSize: 19 * AppTheme.textScale; font.weight: Font.ExtraBold
                color: AppColors.textPrimary
                Accessible.role: Accessible.Heading
                Accessible.name: board.title
            }
            Loader { sourceComponent: board.trailing; active: board.trailing !== null }
        }
        Item { width: 1; height: 12; visible: board.subtitle !== null }
        Loader {
            width: parent.width
            active: board.subtitle !== null
            visible: active
            sourceComponent: board.subtitle
        }
        Item { width: 1; height: 14 }

        Text {
            objectName: "zvLeaderboardEmpty"
            visible: board.entries.length === 0 && board.emptyText !== null && board.emptyText !== undefined
            x: 8
            width: parent.width - 16
            topPadding: 4
            bottomPadding: 14
            text: visible ? board.emptyText : ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
            color: AppColors.textSecondary
        }

        // The podium: cards share the width 11:12:11, bottoms aligned.
        Item {
            id: podium
            objectName: "zvLeaderboardPodium"
            visible: board.podiumOrder.length > 0
            width: parent.width
            readonly property real gaps: 10 * Math.max(0, board.podiumOrder.length - 1)
            readonly property real weights: {
                let sum = 0
                for (const i of board.podiumOrder) sum += ZvLeaderboardKit.podiumWeight(i)
                return sum
            }
            readonly property real rowHeight: {
                let h = 0
                for (let i = 0; i < cards.count; ++i) if (cards.itemAt(i)) h = Math.max(h, cards.itemAt(i).implicitHeight)
                return h
            }
            height: visible ? rowHeight + 4 + 6 : 0
            Repeater {
                id: cards
                model: board.podiumOrder
                ZvLeaderboardPodiumCard {
                    readonly property real unit: (podium.width - podium.gaps) / Math.max(1, podium.weights)
                    entry: board.entries[modelData]
                    podiumIndex: modelData
                    width: unit * ZvLeaderboardKit.podiumWeight(modelData)
                    height: implicitHeight
                    x: {
                        let left = 0
                        for (let k = 0; k < index; ++k) left += unit * ZvLeaderboardKit.podiumWeight(board.podiumOrder[k]) + 10
                        return left
                    }
                    y: 4 + podium.rowHeight - implicitHeight
                }
            }
        }

        Item { width: 1; height: 10; visible: board.me !== null && board.me !== undefined }
        ZvLeaderboardMeLine {
            objectName: "zvLeaderboardMe"
            visible: board.me !== null && board.me !== undefined
            width: parent.width
            me: visible ? board.me : ({})
        }

        // One row made aside gives the height of the rows not made yet: the
        // same font and text scale, with a subtitle where the rows have one.
        ZvLeaderboardRow {
            id: probe
            visible: false
            width: column.width
            entry: ({ rank: 1, name: "A", subtitle: (board.rowEntries[0] || {}).subtitle || "", score: "1" })
            onHeightChanged: boardRows.relayout()
        }
        // Only the rows in the page's window are made.
        ZvSizedRows {
            id: boardRows
            width: column.width
            scroller: board.scroller
            model: board.rowsInline ? board.rowEntries : []
            heightOf: function() { return probe.height }
            delegate: ZvLeaderboardRow {
                required property var modelData
                required property int index
                objectName: "zvLeaderboardRow"
                entry: modelData
                isLast: index === board.rowEntries.length - 1
            }
        }
    }
}
