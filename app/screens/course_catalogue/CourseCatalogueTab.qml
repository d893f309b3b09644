import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// One tab of the Courses tab: the search field (not in the student's courses
// tab), then the search results or the tab's folders and courses in one to
// three columns, or its teachers. A failed first load shows the error view;
// a failed reload keeps the list and says so in a toast.
Item {
    id: tab
    objectName: "courseCatalogueTab" + tabIndex
    property int tabIndex: 1
    signal switchToAll()

    readonly property bool teachersTab: tabIndex === 8
    readonly property int columns: tabState.columnsFor(Window.width > 0 ? Window.width : width)

    CourseCatalogueTabState {
        id: tabState
        tabIndex: tab.tabIndex
    }
    Component.onCompleted: tabState.load(false)
    // The list of a tab may have changed while a course page was open on it.
    property int routeDepth: AppRouter.depth
    onRouteDepthChanged: {
        if (routeDepth < seenDepth && visible) tabState.load(true)
        seenDepth = routeDepth
    }
    property int seenDepth: AppRouter.depth

    Item {
        id: header
        width: parent.width
        height: tab.tabIndex === 0 ? 0 : 62
        visible: tab.tabIndex !== 0
        C.TextField {
            id: search
            objectName: "courseSearchField"
            x: 16; y: 10
            width: parent.width - 32
            height: 40
            placeholderText: tab.teachersTab ? "Search teachers" : "Search courses, teachers"
            color: AppColors.textPrimary
            placeholderTextColor: AppColors.textTertiary
            font.pixelSize: 14
            leftPadding: 14
            rightPadding: 36
            background: Rectangle { radius: 12; color: AppColors.softBg; border.color: AppColors.borderLight }
            onTextEdited: tabState.searchChanged(text)
            Text {
                visible: search.text.length > 0
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                text: "\u2715"
                color: AppColors.textSecondary
                TapHandler { onTapped: { search.clear(); tabState.clearSearch() } }
            }
        }
        Rectangle {
            objectName: "courseSearchProgress"
            visible: tabState.searching
            x: 24; y: 56; width: parent.width - 48; height: 3; radius: 2
            color: AppColors.tintAmber
        }
    }

    readonly property var shownCourses: tabState.showsSearchResults ? tabState.searchResults : tabState.courses
    readonly property var shownFolders: tabState.showsSearchResults ? [] : tabState.folders

    ZvSpinner {
        anchors.centerIn: parent
        visible: !tabState.loaded && tabState.loading
    }
    ZvLoadError {
        objectName: "courseLoadError"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        visible: !tabState.loaded && !tabState.loading && tabState.loadError !== ""
        error: tabState.loadError
        onRetry: tabState.load(true)
    }
    Text {
        objectName: "courseListMessage"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        visible: (tabState.loaded || tabState.showsSearchResults) && tab.shownCourses.length === 0
                 && tab.shownFolders.length === 0 && !(tab.teachersTab && !tabState.showsSearchResults && tabState.teachers.length > 0)
        text: tabState.showsSearchResults ? "No results for \u201C" + tabState.searchQuery + "\u201D" : tabState.emptyMessage
        color: AppColors.textSecondary
        font.pixelSize: 14
    }
    C.Button {
        visible: tab.tabIndex === 0 && tabState.loaded && tab.shownCourses.length === 0
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.verticalCenter; topMargin: 28 }
        text: "Browse all courses"
        onClicked: tab.switchToAll()
    }

    // Teachers
    ListView {
        id: teacherList
        objectName: "teacherList"
        visible: tab.teachersTab
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        clip: true
        model: tab.teachersTab ? (tabState.showsSearchResults ? tabState.searchResults : tabState.teachers) : []
        spacing: 10
        topMargin: 4; bottomMargin: 16
        delegate: TeacherRow {
            required property var modelData
            x: 16
            width: teacherList.width - 32
            teacher: modelData
        }
    }

    // Courses and folders: the folders first, then the course cards.
    Flickable {
        id: grid
        objectName: "courseGrid"
        visible: !tab.teachersTab
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; leftMargin: 8; rightMargin: 8 }
        clip: true
        contentHeight: content.height + 16
        readonly property real cellWidth: width / tab.columns
        readonly property real cellHeight: cellWidth * 9 / 16 + ZvCourseCardsKit.gridBodyHeight + 16
        Column {
            id: content
            width: grid.width
            Flow {
                width: parent.width
                Repeater {
                    model: tab.teachersTab ? [] : tab.shownFolders
                    delegate: Item {
                        required property var modelData
                        width: grid.cellWidth
                        height: folderCard.height + 16
                        CourseFolderCard {
                            id: folderCard
                            objectName: "courseFolder_" + (parent.modelData.id || "")
                            x: 8; y: 8
                            width: parent.width - 16
                            folder: parent.modelData
                            onTap: tabState.openFolder(parent.modelData)
                        }
                    }
                }
            }
            Flow {
                width: parent.width
                Repeater {
                    model: tab.teachersTab ? [] : tab.shownCourses
                    delegate: Item {
                        id: cell
                        required property var modelData
                        width: grid.cellWidth
                        height: grid.cellHeight
                        CourseGridCard {
                            objectName: "courseCard_" + (cell.modelData.id || "")
                            anchors { fill: parent; margins: 8 }
                            item: cell.modelData
                            onTap: tabState.openCourse(cell.modelData)
                            onAction: tabState.openCourse(cell.modelData)
                        }
                    }
                }
            }
        }
    }
}
