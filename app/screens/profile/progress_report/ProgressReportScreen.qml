import QtQuick
import Zolvani

// The student's progress report: the header over three pages (Overview,
// Analytics, Courses) chosen by the pill toggle or a swipe; each page pulls
// to refresh.
Rectangle {
    id: screen
    objectName: "progressReportScreen"
    color: AppColors.backgroundColor
    readonly property alias holder: reportState
    readonly property bool wide: reportState.isWide(width)
    readonly property real sideInset: reportState.sideInset(width)
    readonly property var pageKeys: ["overview", "analytics", "courses"]

    ProgressReportScreenState { id: reportState; objectName: "progressReportState" }
    Component.onCompleted: reportState.fetchReport()

    ZvAppHeader {
        id: header
        objectName: "progressReportHeader"
        width: screen.width
        title: "Progress Report"
        onBack: AppRouter.maybePop()
    }

    Item {
        id: body
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }

        ZvSpinner {
            objectName: "progressReportSpinner"
            visible: reportState.loading
            anchors.centerIn: parent
            size: 28
            color: "#0066EB"
        }
        Loader {
            id: errorView
            anchors.centerIn: parent
            width: item ? Math.min(item.implicitWidth, body.width) : 0
            active: !reportState.loading && !reportState.hasData && reportState.error !== undefined && reportState.error !== null
            onLoaded: item.retryControl.forceActiveFocus(Qt.TabFocusReason)
            sourceComponent: ZvLoadError {
                objectName: "progressReportError"
                error: reportState.error
                onRetry: reportState.fetchReport()
            }
        }
        Text {
            objectName: "progressReportEmpty"
            visible: !reportState.loading && !reportState.hasData && !errorView.active
            anchors.centerIn: parent
            text: "No progress data available."
            font.pixelSize: 14 * AppTheme.textScale
            color: AppColors.textSecondary
        }

        Item {
            id: frame
            objectName: "progressReportFrame"
            visible: !reportState.loading && reportState.hasData
            anchors.fill: parent

            ProgressUserHeader {
                id: userHeader
                objectName: "progressUserHeader"
                visible: shown && body.height >= 360
                x: screen.wide ? screen.sideInset - 16 : 0
                y: 0
                width: screen.wide ? body.width - 2 * (screen.sideInset - 16) : body.width
                height: visible ? implicitHeight : 0
                view: reportState.report.header || ({})
            }
            PillToggle {
                id: toggle
                objectName: "progressReportToggle"
                x: screen.wide ? screen.sideInset : 16
                y: userHeader.height + 6
                width: body.width - 2 * x
                labelSize: 12.5
                items: [{ value: "overview", label: "Overview", icon: "grid_view" },
                        { value: "analytics", label: "Analytics", icon: "bar_chart" },
                        { value: "courses", label: "Courses", icon: "menu_book" }]
                selected: screen.pageKeys[reportState.pageIndex]
                onTapped: (value) => reportState.pageIndex = screen.pageKeys.indexOf(value)
                // The keyboard's way to the pages: Tab to the toggle, then
                // the arrows.
                activeFocusOnTab: true
                readonly property bool visualFocus: activeFocus
                Keys.onLeftPressed: reportState.pageIndex = Math.max(0, reportState.pageIndex - 1)
                Keys.onRightPressed: reportState.pageIndex = Math.min(2, reportState.pageIndex + 1)
                ZvFocusRing { cornerRadius: toggle.height / 2 }
            }
            ListView {
                id: pages
                objectName: "progressReportPages"
                width: body.width
                y: toggle.y + toggle.height + 4
                height: body.height - y
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                model: 3
                // Where page i stands: the list's origin moves as the pages
                // are laid out again at another width.
                function offsetOf(i) { return originX + i * width }
                // The toggle follows a swipe once it settles.
                onMovementEnded: reportState.pageIndex = Math.round((contentX - originX) / Math.max(1, width))
                // A new width lays the pages out anew: the chosen one stays.
                onWidthChanged: Qt.callLater(() => { slide.stop(); pages.positionViewAtIndex(reportState.pageIndex, ListView.Beginning) })
                NumberAnimation { id: slide; target: pages; property: "contentX"; duration: AppTheme.reduceMotion ? 0 : 250; easing.type: Easing.OutCubic }
                Connections {
                    target: reportState
                    function onPageIndexChanged() {
                        if (pages.moving) return
                        slide.stop()
                        slide.to = pages.offsetOf(reportState.pageIndex)
                        slide.start()
                    }
                }
                delegate: Flickable {
                    id: page
                    required property int index
                    objectName: "progressPage" + index
                    width: pages.width
                    height: pages.height
                    contentWidth: width
                    contentHeight: content.y + content.height + 28
                    boundsBehavior: Flickable.DragAndOvershootBounds
                    flickableDirection: Flickable.VerticalFlick
                    clip: true
                    // The page follows the keyboard: a control that takes the
                    // focus is scrolled into sight, 16 clear of the edges.
                    readonly property Item focused: Window.activeFocusItem
                    onFocusedChanged: {
                        let inside = false
                        for (let p = focused; p && !inside; p = p.parent) inside = p === page.contentItem
                        if (!inside) return
                        const top = focused.mapToItem(page.contentItem, 0, 0).y
                        const bottom = top + focused.height
                        const most = Math.max(0, contentHeight - height)
                        if (top - 16 < contentY) contentY = Math.max(0, top - 16)
                        // A control nearly as tall as the page keeps its top in sight.
                        else if (bottom + 16 > contentY + height) contentY = Math.min(most, Math.max(0, Math.min(top, bottom + 16 - height)))
                    }
                    // Pull down past the top to load again.
                    onDragEnded: if (contentY < -70) reportState.fetchReport()
                    Loader {
                        id: content
                        x: screen.sideInset
                        y: 16
                        width: page.width - 2 * screen.sideInset
                        sourceComponent: [overviewTab, analyticsTab, coursesTab][page.index]
                        onLoaded: if (item.viewport !== undefined) item.viewport = page
                    }
                }
            }
        }
    }

    Component {
        id: overviewTab
        ProgressOverviewTab { objectName: "progressOverviewTab"; report: reportState.report; wide: screen.wide }
    }
    Component {
        id: analyticsTab
        ProgressAnalyticsTab { objectName: "progressAnalyticsTab"; report: reportState.report; wide: screen.wide }
    }
    Component {
        id: coursesTab
        ProgressCoursesTab { objectName: "progressCoursesTab"; report: reportState.report; columns: reportState.courseColumns(screen.width) }
    }
}
