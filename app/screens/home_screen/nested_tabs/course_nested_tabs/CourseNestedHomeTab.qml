import QtQuick
import Zolvani

// The Courses tab: the bar of tab labels over the eleven course tabs. A tab
// is built the first time it is shown and kept, so its list, scroll position
// and search survive switching. With a tab router the router keeps the shown
// tab; without one the page keeps it.
Item {
    id: courses
    objectName: "courseNestedHomeTab"
    property int initialIndex: 1
    property TabsRouter tabsRouter: null

    // Without a router the page keeps the shown tab; like the router it
    // starts on the student's courses until the asked-for tab takes over.
    property int ownIndex: 0
    readonly property int currentIndex: tabsRouter ? tabsRouter.activeIndex : ownIndex
    // Bar order: id is the tab index; the old-courses tab (9) has no label.
    readonly property var labels: [
        { id: 0, label: "My courses" }, { id: 1, label: "All" }, { id: 10, label: "Combo" },
        { id: 2, label: "New" }, { id: 8, label: "Teacher" }, { id: 6, label: "Exams" },
        { id: 3, label: "Live" }, { id: 4, label: "VOD" }, { id: 7, label: "Skills" }, { id: 5, label: "Free" }]
    property var visited: ({})
    property bool initialApplied: false
    property bool alive: true
    Component.onDestruction: alive = false

    // The Courses tab follows the desktop's own text size, also below 1.0.
    AppTheme.systemTextScale: true

    function show(index) {
        if (index === currentIndex) return
        if (tabsRouter) tabsRouter.activeIndex = index
        else ownIndex = index
    }
    // Switches to the All tab (the student's courses tab offers it when empty).
    function switchTab(name) { show(1) }
    onCurrentIndexChanged: markVisited()
    function markVisited() {
        if (currentIndex < 0 || visited[currentIndex]) return
        const next = Object.assign({}, visited)
        next[currentIndex] = true
        visited = next
    }
    // The tab the navigation opened is built first (the student's courses
    // unless it named another), so the shell's label and the student's own
    // courses are known at once; the asked-for tab follows right after.
    function applyInitialIndex() {
        if (!alive) return
        show(initialIndex)
    }
    function scheduleInitialIndex() {
        if (initialApplied) { markVisited(); return }
        initialApplied = true
        // The shell keeps its course router while it drops and rebuilds this
        // tab; a fresh tab starts the router where a new one would start (the
        // tab its navigation named), so a leftover index from the dropped tab
        // neither passes for the asked-for tab nor overrides a later choice
        // of the shell.
        if (tabsRouter && tabsRouter.startIndex() >= 0) tabsRouter.activeIndex = tabsRouter.startIndex()
        markVisited()
        if (currentIndex !== initialIndex) Qt.callLater(applyInitialIndex)
    }
    // Bindings settle while the tab is made; only the values the host gives
    // afterwards are changes of the host.
    property bool completed: false
    Component.onCompleted: { completed = true; scheduleInitialIndex() }
    onTabsRouterChanged: if (completed && tabsRouter) { initialApplied = false; scheduleInitialIndex() }
    onInitialIndexChanged: if (completed) Qt.callLater(applyInitialIndex)

    // A back request on another tab shows the All tab instead of leaving.
    PopScope {
        canPop: courses.currentIndex === 1
        onPopRefused: courses.show(1)
    }

    Flickable {
        id: strip
        objectName: "courseTabStrip"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 44
        contentWidth: row.width + 16
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Behavior on contentX { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        function centre(item) {
            const target = item.x + row.x + item.width / 2 - width / 2
            contentX = Math.max(0, Math.min(target, contentWidth - width))
        }
        Row {
            id: row
            x: 8
            Repeater {
                model: courses.labels
                delegate: Item {
                    id: tabLabel
                    required property var modelData
                    readonly property bool current: courses.currentIndex === modelData.id
                    objectName: "courseTab" + modelData.id
                    height: 44
                    width: content.width + 16
                    onCurrentChanged: if (current) Qt.callLater(strip.centre, tabLabel)
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    Accessible.checked: current
                    Row {
                        id: content
                        anchors.centerIn: parent
                        spacing: 5
                        ZvLiveDot { visible: tabLabel.modelData.id === 3; size: 7; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            objectName: "courseTabText" + tabLabel.modelData.id
                            text: tabLabel.modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 14.5 * courses.AppTheme.textScale
                            font.weight: tabLabel.current ? Font.Bold : Font.DemiBold
                            color: tabLabel.current ? AppColors.textPrimary : AppColors.textSecondaryStrong
                        }
                    }
                    Rectangle {
                        anchors { left: content.left; right: content.right; bottom: parent.bottom }
                        height: 2.5
                        color: tabLabel.current ? "#FFD400" : "transparent"
                    }
                    TapHandler { onTapped: courses.show(tabLabel.modelData.id) }
                }
            }
        }
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: strip.bottom }
        height: 1
        color: AppColors.borderLight
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: strip.bottom; topMargin: 1; bottom: parent.bottom }
        Repeater {
            model: 11
            delegate: Loader {
                required property int index
                // The tab's place in the router, for the page lifecycle of its screen.
                readonly property TabsRouter zvTabsRouter: courses.tabsRouter
                readonly property int zvTabIndex: index
                anchors.fill: parent
                active: !!courses.visited[index]
                visible: courses.currentIndex === index
                sourceComponent: index === 0 ? ownTab : index === 8 ? teachersTab : listTab
                Component {
                    id: listTab
                    CourseCatalogueTab {
                        tabIndex: index
                        onSwitchToAll: courses.show(1)
                        onSeeAll: index => courses.show(index)
                    }
                }
                Component { id: teachersTab; TeacherCoursesTab {} }
                Component { id: ownTab; MyCoursesTab { onSwitchToAll: courses.switchTab("all") } }
            }
        }
    }
}
