import QtQuick
import Zolvani

// Stand-in for the courses page until the catalogue screens exist: the row of
// the eleven course-list tabs over the name of the shown one. With a tab
// router the router keeps the shown tab; without one the page keeps it.
Item {
    id: courses
    objectName: "courseNestedHomeTab"
    property int initialIndex: 1
    property TabsRouter tabsRouter: null

    property int ownIndex: initialIndex
    readonly property int currentIndex: tabsRouter ? tabsRouter.activeIndex : ownIndex
    readonly property var tabNames: ["my", "all", "new", "live", "recorded", "free", "exams", "skills",
                                     "teachers", "old", "combo"]

    function show(index) {
        if (tabsRouter) tabsRouter.activeIndex = index
        else ownIndex = index
    }
    // A courses page opens at its first tab, also on a router kept from an
    // earlier page.
    Component.onCompleted: if (tabsRouter) tabsRouter.activeIndex = initialIndex
    onTabsRouterChanged: if (tabsRouter) tabsRouter.activeIndex = initialIndex

    Flickable {
        id: strip
        objectName: "courseTabStrip"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 44
        contentWidth: row.width + 32
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        Row {
            id: row
            x: 16; y: 4
            spacing: 8
            Repeater {
                model: courses.tabNames
                delegate: Rectangle {
                    required property int index
                    required property string modelData
                    readonly property bool current: courses.currentIndex === index
                    objectName: "courseTab" + index
                    height: 34
                    width: label.implicitWidth + 24
                    radius: 17
                    color: current ? (AppColors.dark ? "#F5F3EE" : "#16140F") : AppColors.chipBg
                    Text {
                        id: label
                        anchors.centerIn: parent
                        text: parent.modelData
                        font.pixelSize: 13
                        font.weight: parent.current ? Font.DemiBold : Font.Normal
                        color: parent.current ? (AppColors.dark ? "#16140F" : "#F5F3EE") : AppColors.textPrimary
                    }
                    TapHandler { onTapped: courses.show(parent.index) }
                }
            }
        }
    }

    Text {
        objectName: "courseTabBody"
        anchors { top: strip.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
        text: courses.tabNames[courses.currentIndex] !== undefined ? courses.tabNames[courses.currentIndex] : ""
        font.pixelSize: 14
        color: AppColors.textTertiary
    }
}
