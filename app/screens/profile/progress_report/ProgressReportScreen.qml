import QtQuick
import Zolvani

// The student's progress report: the header over three pages (Overview,
// Analytics, Courses) chosen by the pill toggle or a swipe; each page pulls
// to refresh.
Rectangle {
    id: screen
    objectName: "progressReportScreen"
    color: AppColors.backgroundColor
    readonly property alias holder: progress
    readonly property bool wide: progress.isWide(width)
    readonly property real sideInset: progress.sideInset(width)
    readonly property var pageKeys: ["overview", "analytics", "courses"]
    Keys.onEscapePressed: AppRouter.maybePop()

    ProgressReportScreenState { id: progress; objectName: "progressReportState" }
    Component.onCompleted: progress.fetchReport()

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
            visible: progress.loading
            anchors.centerIn: parent
            size: 28
            color: "#0066EB"
        }
        Loader {
            id: errorView
            anchors.centerIn: parent
            width: item ? Math.min(item.implicitWidth, body.width) : 0
            active: !progress.loading && !progress.hasData && progress.error !== undefined && progress.error !== null
            onLoaded: item.retryControl.forceActiveFocus(Qt.TabFocusReason)
            sourceComponent: ZvLoadError {
                objectName: "progressReportError"
                error: progress.error
                onRetry: progress.fetchReport()
            }
        }
        Text {
            objectName: "progressReportEmpty"
            visible: !progress.loading && !progress.hasData && !errorView.active
            anchors.centerIn: parent
            text: "No progress data available."
            font.pixelSize: 14
            color: AppColors.textSecondary
        }

        Item {
            id: frame
            objectName: "progressReportFrame"
            visible: !progress.loading && progress.hasData
            anchors.fill: parent
            focus: visible
            Keys.onLeftPressed: progress.pageIndex = Math.max(0, progress.pageIndex - 1)
            Keys.onRightPressed: progress.pageIndex = Math.min(2, progress.pageIndex + 1)

            ProgressUserHeader {
                id: userHeader
                objectName: "progressUserHeader"
                visible: shown && body.height >= 360
                x: screen.wide ? screen.sideInset - 16 : 0
                y: 0
                width: screen.wide ? body.width - 2 * (screen.sideInset - 16) : body.width
                height: visible ? implicitHeight : 0
                view: progress.report.header || ({})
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
                selected: screen.pageKeys[progress.pageIndex]
                onTapped: (value) => progress.pageIndex = screen.pageKeys.indexOf(value)
            }
            ListView {
                id: pages
                objectName: "progressReportPages"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                y: toggle.y + toggle.height + 4
                height: body.height - y
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                highlightMoveDuration: 250
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                interactive: true
                currentIndex: 0
                model: 3
                // The toggle follows a swipe once it settles.
                onMovementEnded: progress.pageIndex = currentIndex
                Connections {
                    target: progress
                    function onPageIndexChanged() { if (pages.currentIndex !== progress.pageIndex) pages.currentIndex = progress.pageIndex }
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
                    // Pull down past the top to load again.
                    onDragEnded: if (contentY < -70) progress.fetchReport()
                    Loader {
                        id: content
                        x: screen.sideInset
                        y: 16
                        width: page.width - 2 * screen.sideInset
                        sourceComponent: [overviewTab, analyticsTab, coursesTab][page.index]
                    }
                }
            }
        }
    }

    Component {
        id: overviewTab
        ProgressOverviewTab { objectName: "progressOverviewTab"; report: progress.report; wide: screen.wide }
    }
    Component {
        id: analyticsTab
        ProgressAnalyticsTab { objectName: "progressAnalyticsTab"; report: progress.report; wide: screen.wide }
    }
    Component {
        id: coursesTab
        ProgressCoursesTab { objectName: "progressCoursesTab"; report: progress.report; columns: progress.courseColumns(screen.width) }
    }
}
