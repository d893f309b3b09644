import QtQuick
import Zolvani

// The course catalogue as a page: inside the shell (its Courses tab) under the
// section bar, made again after a catalogue reset; on its own route under a
// back header titled "Courses".
Rectangle {
    id: page
    objectName: "standaloneCoursePage"
    color: AppColors.surface

    property int initialIndex: 1
    // Set by the navigation host when the page is a route of its own.
    property var zvRouteKey: 0
    // Set by the shell when the page is its Courses tab.
    property MainShellState shellState

    StandaloneCoursePageState {
        id: pageState
        routeKey: page.zvRouteKey
        shellState: page.shellState
    }

    Loader {
        anchors.fill: parent
        sourceComponent: pageState.inShell ? inShell : onItsOwn
    }

    Component {
        id: inShell
        Item {
            // One content per catalogue generation; none while it waits for
            // the student to come back to the tab.
            Repeater {
                model: pageState.contentKeys
                delegate: SectionBarBand {
                    objectName: "coursesContent"
                    width: page.width
                    height: page.height
                    selectedTile: 1 // new courses
                    InAppPopupHost { page: "courses" }
                    SectionBar {
                        id: bar
                        objectName: "coursesSectionBar"
                        y: 8
                        width: parent.width
                        selectedTile: pageState.selectedTile
                        onSelected: tile => pageState.selectSection(tile)
                    }
                    CourseNestedHomeTab {
                        anchors { left: parent.left; right: parent.right; top: bar.bottom; topMargin: 10; bottom: parent.bottom }
                        initialIndex: page.initialIndex
                        tabsRouter: pageState.courseRouter
                    }
                }
            }
        }
    }

    Component {
        id: onItsOwn
        Item {
            InAppPopupHost { page: "courses" }
            Item {
                id: header
                objectName: "coursesHeader"
                y: 8
                width: parent.width
                height: 48
                ZvBackButton {
                    objectName: "coursesBack"
                    x: 12; y: 2
                    onTap: AppRouter.maybePop()
                }
                Text {
                    objectName: "coursesTitle"
                    anchors { left: parent.left; leftMargin: 16 + 36 + 10; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                    text: "Courses"
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    elide: Text.ElideRight
                    color: AppColors.textPrimary
                }
            }
            CourseNestedHomeTab {
                anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
                initialIndex: page.initialIndex
                tabsRouter: pageState.courseRouter
            }
        }
    }
}
