import QtQuick
import Zolvani

// The signed-in home: six tabs kept alive once visited, the left sidebar on
// wide windows and the floating bar on narrow ones.
Rectangle {
    id: shell
    objectName: "mainScreenNew"
    color: shell.AppColors.surface

    readonly property bool wide: shellState.isWide(width)
    readonly property bool extended: shellState.isExtended(width)

    MainShellState { id: shellState }
    // The start-up requests (version check, home banner); off for screens
    // shown without a service.
    property bool checkForUpdateOnStart: true
    // Set by the navigation host: the key of this page's route.
    property var zvRouteKey: 0
    Component.onCompleted: {
        if (zvRouteKey) shellState.tabsRouter = AppRouter.tabsRouter(zvRouteKey)
        if (checkForUpdateOnStart) shellState.start()
        else CourseListViewModel.loadHasPurchasedCourse()
    }

    // The home place's banner, asked once per run with the shell's other
    // start-up requests.
    InAppPopupHost { page: shell.checkForUpdateOnStart ? "home" : ""; routeKey: shell.zvRouteKey }

    PopScope {
        canPop: shellState.selectedNav === 0 && shellState.homeInnerTab === 0
        onPopRefused: shellState.back()
    }

    DesktopNavSidebar {
        id: sidebar
        visible: shell.wide
        extended: shell.extended
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: shell.wide ? (shell.extended ? 232 : 84) : 0
        items: shellState.navItems
        currentId: shellState.selectedNav
        onSelected: id => shellState.selectNav(id)
    }

    Item {
        id: pageArea
        objectName: "main-page"
        anchors { left: sidebar.right; right: parent.right; top: parent.top; bottom: parent.bottom }

        Repeater {
            model: 6
            delegate: Item {
                id: tab
                required property int index
                readonly property url screen: ShellTabs.componentFor(index)
                objectName: "tab" + index
                // Screens inside hear this tab shown and hidden through the
                // page lifecycle.
                readonly property TabsRouter zvTabsRouter: shellState.tabsRouter
                readonly property int zvTabIndex: index
                anchors.fill: parent
                // Every tab ends above the floating bar, so its last row can be
                // scrolled into sight and tapped.
                anchors.bottomMargin: bottomBar.visible ? bottomBar.height : 0
                visible: shellState.currentTab === index
                opacity: visible ? 1 : 0
                Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

                // Created the first time the tab is shown, then kept.
                Loader {
                    anchors.fill: parent
                    active: shellState.visitedTabs.indexOf(tab.index) >= 0 && tab.screen.toString() !== ""
                    source: tab.screen
                    onLoaded: {
                        const args = ShellTabs.argumentsFor(tab.index)
                        for (const name in args) if (item.hasOwnProperty(name)) item[name] = args[name]
                        if (item.hasOwnProperty("shellState")) item.shellState = shellState
                    }
                }
                // A tab whose subsystem has not registered its screen yet.
                Text {
                    anchors.centerIn: parent
                    visible: tab.screen.toString() === ""
                    text: ShellTabs.routeFor(tab.index)
                    color: shell.AppColors.textTertiary
                    font.pixelSize: 14
                }
            }
        }
    }

    FloatingBottomNavBar {
        id: bottomBar
        visible: !shell.wide && Qt.inputMethod.keyboardRectangle.height === 0
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        items: shellState.navItems
        currentId: shellState.selectedNav
        onSelected: id => shellState.selectNav(id)
    }

    Loader {
        active: shellState.updateRequired
        sourceComponent: UpdateAlertDialog {
            title: shellState.updateTitle
            description: shellState.updateDescription
            Component.onCompleted: open()
        }
    }
}
