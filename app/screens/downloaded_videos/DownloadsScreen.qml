import QtQuick
import QtQuick.Templates as T
import Zolvani

// The downloads hub: every class video, PDF and e-book kept on this
// computer, by tab, searchable, with the disk space they use.
Rectangle {
    id: screen
    objectName: "downloadsScreen"
    property var zvRouteKey: 0
    // Set by the shell when the hub is its Downloads tab.
    property MainShellState shellState: null
    readonly property DownloadsCubit cubit: hub.cubit
    readonly property var labels: ["Videos", "PDFs", "Ebooks", "Revision"]
    readonly property real bottomInset: hub.inShell ? 104 : 28
    color: AppColors.surface

    DownloadsHub {
        id: hub
        routeKey: screen.zvRouteKey
        shellState: screen.shellState
        Component.onCompleted: start()
    }

    // The tab router is the authority; the state holder follows it.
    function followRouter() {
        const router = hub.tabsRouter
        if (!cubit || !router || router.activeIndex < 0 || router.activeIndex > 3) return
        if (router.activeIndex !== cubit.tab) cubit.selectTab(router.activeIndex)
    }
    Connections {
        target: hub.tabsRouter
        function onActiveIndexChanged() { Qt.callLater(screen.followRouter) }
    }
    onCubitChanged: Qt.callLater(followRouter)
    function selectTab(index) {
        search.dropFocus()
        cubit.selectTab(index)
        if (hub.tabsRouter) hub.tabsRouter.activeIndex = index
    }
    function confirmDelete(keys, courseTitle) {
        const question = cubit.deleteQuestion(keys, courseTitle || "")
        if (!question.title) return
        ZvSheets.confirm(screen, question.title, question.message, "Delete", "Cancel", {}, function(yes) {
            if (yes && screen.cubit) screen.cubit.deleteKeys(keys)
        })
    }
    // The field never shows a query that no longer applies.
    Connections {
        target: screen.cubit
        function onStateChanged() { if (screen.cubit.query === "" && search.text !== "") search.clear() }
    }

    // Standalone, a back step closes an open group before the page goes.
    PopScope {
        canPop: hub.inShell || !screen.cubit || !screen.cubit.groupOpen
        onPopRefused: if (screen.cubit) screen.cubit.closeGroup()
    }

    // A click anywhere off the field takes the keyboard from it. The pages'
    // lists take their presses for themselves, so each list calls this too.
    TapHandler { onTapped: screen.dropSearchFocus() }
    function dropSearchFocus() { search.dropFocus() }

    // Made only while there is something to show: the downloads of a warm
    // start are there before the first frame, and a spinner made on the way
    // would be thrown away unseen (made in the background, it never is).
    Loader {
        anchors.centerIn: parent
        asynchronous: true
        active: hub.failure === "" && (!screen.cubit || !screen.cubit.loaded)
        sourceComponent: ZvSpinner {
            objectName: "downloadsSpinner"
            size: 28
            color: "#E8A500"
        }
    }

    Loader {
        anchors.centerIn: parent
        width: item ? Math.min(item.implicitWidth, screen.width) : 0
        active: hub.failure !== ""
        // Try again by keyboard that fails again makes the view anew: the
        // keys waited in this Loader meanwhile and go back to Try again.
        onLoaded: if (activeFocus) item.retryControl.forceActiveFocus(Qt.TabFocusReason)
        sourceComponent: ZvLoadError {
            objectName: "downloadsLoadError"
            error: hub.failure
            onRetry: hub.start()
        }
    }

    Column {
        id: top
        visible: !!screen.cubit
        width: parent.width
        ZvAppHeader {
            objectName: "downloadsHeader"
            visible: !!screen.cubit && (screen.cubit.groupOpen || !hub.inShell)
            width: parent.width
            title: screen.cubit && screen.cubit.groupOpen ? screen.cubit.openCourseTitle : "Downloads"
            onBack: {
                if (screen.cubit && screen.cubit.groupOpen) screen.cubit.closeGroup()
                else AppRouter.maybePop()
            }
        }
        Text {
            objectName: "downloadsRootTitle"
            visible: !!screen.cubit && !screen.cubit.groupOpen && hub.inShell
            x: 18
            topPadding: 14; bottomPadding: 10
            text: "Downloads"
            font.pixelSize: 20 * AppTheme.textScale
            font.weight: Font.Black
            font.letterSpacing: -0.4
            color: AppColors.textPrimary
        }
        DownloadsSearchBar {
            id: search
            x: 18
            width: parent.width - 36
            hint: screen.cubit ? screen.cubit.searchHint : ""
            onEdited: text => screen.cubit.setQuery(text)
            onCleared: screen.cubit.setQuery("")
        }
        Item { width: 1; height: 8 }
        Row {
            id: strip
            objectName: "downloadsTabStrip"
            width: parent.width
            Repeater {
                model: screen.labels
                delegate: T.AbstractButton {
                    id: cell
                    required property int index
                    required property string modelData
                    readonly property bool current: !!screen.cubit && screen.cubit.tab === index
                    objectName: "downloadsTab_" + modelData
                    width: strip.width / screen.labels.length
                    height: 44
                    focusPolicy: Qt.StrongFocus
                    TapKeys.onTapped: clicked()
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData
                    Accessible.checked: current
                    onClicked: screen.selectTab(index)
                    ZvFocusRing { cornerRadius: 8 }
                    Text {
                        anchors.centerIn: parent
                        text: cell.modelData
                        font.pixelSize: 12.5 * AppTheme.textScale
                        font.weight: cell.current ? Font.Bold : Font.Medium
                        color: cell.current ? AppColors.textPrimary : AppColors.textSecondary
                    }
                    Rectangle {
                        visible: cell.current
                        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                        width: 32; height: 3; radius: 1.5
                        color: "#E8A500"
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
    }

    // The pages side by side; a swipe changes the tab only while no course
    // group is open (the tab strip always does).
    ListView {
        id: pager
        objectName: "downloadsPager"
        visible: !!screen.cubit && screen.cubit.loaded
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: parent.bottom }
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 300
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 0
        clip: true
        interactive: !!screen.cubit && !screen.cubit.groupOpen
        // Not emptied while the hub loads: a new model would set the list
        // back on its first page after it had moved to the hub's tab.
        model: screen.labels.length
        // The tab the hub is on: the list's own current index is still 0 while
        // it makes its first pages, before this binding moves it.
        readonly property int shownTab: screen.cubit ? Math.min(screen.cubit.tab, screen.labels.length - 1) : 0
        currentIndex: shownTab
        onMovementEnded: if (screen.cubit && currentIndex !== screen.cubit.tab) screen.selectTab(currentIndex)
        delegate: Loader {
            id: pageLoader
            required property int index
            width: pager.width
            height: pager.height
            // Only the page in view answers to the tests' and the keyboard's searches.
            visible: index === pager.currentIndex || pager.moving
            // A page is built when it comes into view, not on its way past
            // (a hub opened on its E-books tab builds no Videos page), and
            // not before the hub has loaded (the pager is hidden till then).
            // Once built it stays while in view: a swipe stops a moment
            // before the hub takes the tab it ended on.
            active: visible && (index === pager.shownTab || pager.moving || kept)
            property bool kept: false
            onLoaded: kept = true
            onVisibleChanged: if (!visible) kept = false
            sourceComponent: index === 3 ? revisionPage : index === 2 ? ebooksPage : coursePage
            Binding {
                target: pageLoader.item
                property: "page"
                value: screen.cubit && pageLoader.item ? (screen.cubit.version, screen.cubit.page(pageLoader.index)) : ({})
            }
            Binding {
                when: pageLoader.index < 3
                target: pageLoader.item
                property: "rows"
                value: screen.cubit ? screen.cubit.pageRows(pageLoader.index) : null
            }
        }
    }
    Component {
        id: coursePage
        DownloadsCourseTab { cubit: screen.cubit; hub: screen; bottomInset: screen.bottomInset }
    }
    Component {
        id: revisionPage
        DownloadsRevisionScreen { cubit: screen.cubit; hub: screen; bottomInset: screen.bottomInset }
    }
    Component {
        id: ebooksPage
        DownloadsCourseTab { cubit: screen.cubit; hub: screen; bottomInset: screen.bottomInset; grouped: false }
    }
}
