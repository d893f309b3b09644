import QtQuick
import QtQuick.Controls
import Zolvani

// The classes the student watched, newest first, page by page; a tap opens
// the class in the player where the student stopped.
Item {
    id: page
    objectName: "watchHistoryScreen"
    property var zvRouteKey: 0

    WatchHistoryCubit {
        id: history
        // A refresh replaces the rows in place, moving neither the view nor
        // the count: a window at the end asks on once the page is in.
        onPageSettled: Qt.callLater(page.nearEndCheck)
    }
    WatchHistoryOpener { id: opener }
    Component.onCompleted: history.load(false)

    Rectangle { anchors.fill: parent; color: AppColors.backgroundColor }

    ZvAppHeader {
        id: header
        objectName: "watchHistoryHeader"
        width: parent.width
        title: "Watch history"
        onBack: AppRouter.maybePop()
    }

    readonly property int columns: history.columnsFor(width)
    readonly property real cellWidth: columns === 1 ? width - 32 : (width - 48 - 10 * (columns - 1)) / columns

    Item {
        id: body
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }

        // Loading: rows of shimmer in the list's columns.
        Flow {
            objectName: "watchHistorySkeleton"
            visible: history.loading && history.count === 0
            anchors { fill: parent; margins: page.columns === 1 ? 16 : 24 }
            spacing: 10
            Repeater {
                model: 6
                delegate: Row {
                    width: page.cellWidth
                    spacing: 12
                    ZvShimmer { width: Math.min(260, parent.width * 0.42); height: width * 9 / 16; radius: 12 }
                    Column {
                        spacing: 8
                        width: parent.width * 0.5
                        ZvShimmer { width: parent.width; height: 14 }
                        ZvShimmer { width: parent.width * 0.6; height: 12 }
                    }
                }
            }
        }

        ZvLoadError {
            objectName: "watchHistoryError"
            visible: !history.loading && history.errorText !== ""
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            error: history.errorText
            onRetry: history.load(false)
        }

        Column {
            objectName: "watchHistoryEmpty"
            visible: !history.loading && history.errorText === "" && history.count === 0
            anchors.centerIn: parent
            spacing: 8
            Text { anchors.horizontalCenter: parent.horizontalCenter; text: "history"; font.family: "Material Icons Round"; font.pixelSize: 48; color: AppColors.textTertiary }
            Text { anchors.horizontalCenter: parent.horizontalCenter; text: "No classes watched yet"; font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.DemiBold; color: AppColors.textPrimary }
            Text { anchors.horizontalCenter: parent.horizontalCenter; text: "Classes you watch will show up here."; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
        }

        GridView {
            id: list
            objectName: "watchHistoryList"
            visible: history.count > 0
            anchors { fill: parent; leftMargin: page.columns === 1 ? 16 : 24; rightMargin: page.columns === 1 ? 6 : 14; topMargin: 12 }
            cellWidth: page.cellWidth + (page.columns === 1 ? 10 : 10)
            cellHeight: Math.max(140, Math.min(260, page.cellWidth * 0.42) * 9 / 16 + 24, rowHeightProbe.implicitHeight + 20)
            model: history
            boundsBehavior: Flickable.DragAndOvershootBounds
            clip: true
            ScrollBar.vertical: ScrollBar { }
            // Pull down past the top to reload without losing the list.
            onDragEnded: if (contentY < -70) history.load(true)
            // Once the view is laid out, never from within a change: the
            // footer growing or shrinking moves the view, and a page asked for
            // from inside that change changes the footer again.
            onContentYChanged: Qt.callLater(page.nearEndCheck)
            onCountChanged: Qt.callLater(page.nearEndCheck)
            // A further page that failed is asked again by a tap or by scrolling on,
            // never by the list settling.
            footer: ZvMoreFooter {
                objectName: "watchHistoryMoreError"
                view: list
                loadingMore: history.loadingMore
                failed: history.loadMoreFailed
                onRetry: history.retryLoadMore()
            }
            delegate: Item {
                id: cell
                required property var entry
                required property int index
                readonly property var modelData: entry
                width: page.cellWidth
                height: list.cellHeight - 10
                Rectangle {
                    objectName: "watchHistoryRow_" + cell.index
                    anchors.fill: parent
                    radius: 14
                    color: area.containsMouse ? AppColors.chipBg : "transparent"
                    Accessible.role: Accessible.Button
                    Accessible.name: cell.modelData.title
                    Row {
                        anchors { fill: parent; margins: 4 }
                        spacing: 12
                        WatchHistoryThumb {
                            width: Math.min(260, (parent.width - 12) * 0.42)
                            entry: cell.modelData
                            cornerRadius: 12
                        }
                        Column {
                            width: (parent.width - 12) * 0.58
                            spacing: 4
                            Text {
                                width: parent.width
                                text: cell.modelData.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight
                                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                                color: AppColors.textPrimary
                            }
                            Text {
                                width: parent.width
                                visible: cell.modelData.courseTitle !== ""
                                text: cell.modelData.courseTitle
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                                font.family: "Poppins"; font.pixelSize: 12
                                color: AppColors.textSecondary
                            }
                            WatchHistoryTimeLeft { entry: cell.modelData; fontSize: 12 }
                            ZvProgressBar {
                                visible: cell.modelData.showProgressBar
                                width: parent.width
                                value: cell.modelData.progress
                            }
                        }
                    }
                    MouseArea { id: area; anchors.fill: parent; hoverEnabled: true; cursorShape: Qt.PointingHandCursor; onClicked: opener.open(history, cell.index) }
                }
            }
        }
        Item { id: rowHeightProbe; implicitHeight: 0 }
    }

    // A first page that does not fill the window fetches the next one at once.
    function nearEndCheck() {
        if (!list.visible) return
        history.viewEndAt(list.contentHeight - list.height - (list.contentY - list.originY), list.contentY - list.originY)
    }
}
