import QtQuick
import Zolvani

// The practice page: one of the practice summary, previous-year papers,
// test series and live tests under a header made for the index its opener
// gave. Which tab shows is the route's; every decision is PracticePageState's.
Rectangle {
    id: page
    objectName: "standalonePracticePage"
    // Escape leaves the page as its back button does.
    color: AppColors.surface

    property int initialIndex: 0
    property string title: "Practice"
    // Set by the navigation host: the page's route, whose tab router holds the tabs.
    property var zvRouteKey: 0

    PracticePageState {
        id: practice
        objectName: "practicePageState"
        routeKey: page.zvRouteKey
        initialIndex: page.initialIndex
        title: page.title
        windowWidth: page.width
    }

    ZvAppHeader {
        id: header
        objectName: "practiceHeader"
        width: parent.width
        title: practice.headerTitle
        onBack: AppRouter.maybePop()
        actions: [
            ZvTestsModeSwitch {
                objectName: "practiceModeSwitch"
                screenKey: practice.switchInHeader ? practice.modeScreen : ""
            },
            ZvTestsNewOnly {
                objectName: "practiceJourneyHolder"
                screenKey: practice.modeScreen
                visible: practice.actionsShown && shows
                width: visible ? implicitWidth : 0
                ZvHeaderPill {
                    objectName: "practiceJourneyPill"
                    label: "My Journey"
                    compact: practice.journeyIconOnly
                    onTap: practice.openJourney()
                }
            },
            PracticeHistoryButton {
                objectName: "practiceHistoryButton"
                visible: practice.actionsShown
                width: visible ? implicitWidth : 0
                filter: practice.historyFilter
            }
        ]
    }

    ZvTestsModeChips {
        id: chips
        objectName: "practiceModeChips"
        anchors.top: header.bottom
        width: parent.width
        screenKey: practice.chipsUnderHeader ? practice.modeScreen : ""
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: chips.bottom; bottom: parent.bottom }
        Repeater {
            model: 4
            delegate: Loader {
                id: tab
                required property int index
                objectName: "practiceTab" + index
                // The tab's place in the router, for the page lifecycle of its screen.
                readonly property TabsRouter zvTabsRouter: practice.tabsRouter
                readonly property int zvTabIndex: index
                readonly property bool visited: practice.visitedTabs.indexOf(index) >= 0
                readonly property var tabPage: visited ? practice.tabPage(index) : ({})
                anchors.fill: parent
                visible: practice.activeTab === index
                focus: visible
                // Made once, the first time the tab shows, and kept.
                function build() { if (tabPage.component && !item) setSource(tabPage.component, tabPage.properties || {}) }
                onTabPageChanged: build()
                Component.onCompleted: build()
            }
        }
        Text {
            objectName: "practiceTabUnavailable"
            visible: practice.activeTab >= 0 && !practice.tabPage(practice.activeTab).component
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "This part of practice is not available yet."
            font.family: "Poppins"; font.pixelSize: 13
            color: AppColors.textSecondary
        }
    }
}
