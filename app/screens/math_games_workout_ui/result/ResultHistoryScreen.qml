import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The results of one topic, newest first as the service sends them, further
// pages as the list nears its end; one card per round, its answers on request.
Rectangle {
    id: screen
    objectName: "resultHistoryScreen"
    property string topic
    readonly property alias historyState: holder
    color: AppColors.surface
    // Escape leaves, as the back button does.
    focus: true

    ResultHistoryState {
        id: holder
        objectName: "resultHistoryState"
        topic: screen.topic
    }

    CommonAppBar {
        id: header
        width: parent.width
        title: "Result history"
        subtitle: screen.topic
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }

        ZvSpinner { anchors.centerIn: parent; size: 32; visible: holder.phase === "loading" }

        Column {
            objectName: "resultHistoryMessage"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            spacing: 14
            visible: holder.phase === "error" || holder.phase === "empty"
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56; height: 56; radius: 28
                color: AppColors.softBg
                Text {
                    anchors.centerIn: parent
                    text: holder.phase === "error" ? "error_outline" : "history"
                    font.family: "Material Icons Round"; font.pixelSize: 26
                    color: AppColors.textSecondary
                }
            }
            Text {
                objectName: "resultHistoryMessageText"
                width: parent.width
                text: holder.phase === "error" ? holder.errorText : "No history yet. Finish a round to see it here."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: "Poppins"; font.pixelSize: 14
                color: AppColors.textSecondary
            }
            ZvOutlinedButton {
                objectName: "resultHistoryTryAgain"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: holder.phase === "error"
                label: "Try again"
                onTap: holder.retry()
            }
        }

        Flickable {
            id: list
            objectName: "resultHistoryList"
            anchors.fill: parent
            visible: holder.phase === "list"
            contentHeight: rows.implicitHeight + (wide ? 40 : 40)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            C.ScrollBar.vertical: C.ScrollBar {}
            readonly property bool wide: width >= 720
            readonly property int columns: wide ? holder.columns(width) : 1
            onContentYChanged: holder.scrolledTo(contentY, Math.max(0, contentHeight - height))
            onContentHeightChanged: holder.scrolledTo(contentY, Math.max(0, contentHeight - height))

            Column {
                id: rows
                x: list.wide ? 24 : 16
                y: 16
                width: list.width - 2 * x
                spacing: 12
                Repeater {
                    model: Math.ceil(holder.cards.length / list.columns)
                    DesktopColumnsRow {
                        id: historyRow
                        required property int index
                        objectName: "resultHistoryRow"
                        width: rows.width
                        count: list.columns
                        Repeater {
                            model: holder.cards.slice(historyRow.index * list.columns, (historyRow.index + 1) * list.columns)
                            HistoryCard {
                                required property var modelData
                                required property int index
                                readonly property int entry: historyRow.index * list.columns + index
                                card: modelData
                                open: holder.openIndex === entry
                                onToggle: holder.toggleAnswers(entry)
                            }
                        }
                    }
                }
                ZvMoreFooter {
                    objectName: "resultHistoryMore"
                    width: rows.width
                    loadingMore: holder.loadingMore
                    failed: holder.loadMoreFailed
                    error: "Couldn't load more results."
                    spinnerSize: 24
                    onRetry: holder.retry()
                }
            }
        }
    }
}
