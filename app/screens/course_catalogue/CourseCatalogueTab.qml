import QtQuick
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
    // A shelf's "See all": the tab that lists the shelf's courses.
    signal seeAll(int index)

    CourseCatalogueTabState {
        id: tabState
        tabIndex: tab.tabIndex
    }
    Component.onCompleted: {
        tabState.load(false)
        // A query another tab handed over before this tab was first shown.
        if (tabIndex === 1) Qt.callLater(tabState.takePendingSearch)
    }

    CourseSearchHeader {
        id: header
        width: parent.width
        height: tab.tabIndex === 0 ? 0 : implicitHeight
        visible: tab.tabIndex !== 0
        // A group tab's later loads run under the strip over the list shown.
        busy: tabState.searching || (tabState.groupTab && tabState.loading && tabState.loaded)
        onEdited: text => tabState.searchChanged(text)
        onCleared: tabState.clearSearch()
    }
    Connections {
        target: tabState
        function onSearchTakenOver(query) { header.setText(query) }
    }
    // Tabs other than All (and the teachers) offer an empty search to All.
    readonly property bool offersAll: tabIndex !== 1 && tabIndex !== 0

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
    // A group tab searched without results offers the search in All below.
    readonly property bool groupSearchEmpty: tabState.groupTab && tabState.loaded && tabState.appliedQuery !== ""
                                             && tab.shownCourses.length === 0 && tab.shownFolders.length === 0
    CourseListMessage {
        anchors { left: parent.left; right: parent.right; top: chips.bottom; bottom: parent.bottom }
        visible: tabState.messageOnly || ((tabState.loaded || tabState.showsSearchResults) && tab.shownCourses.length === 0
                 && tab.shownFolders.length === 0 && !(tab.offersAll && tabState.showsSearchResults) && !tab.groupSearchEmpty)
        message: tabState.messageOnly ? tabState.emptyMessage
                 : !tabState.showsSearchResults ? tabState.listMessage : "No courses found"
    }

    CourseSearchNoResults {
        z: 2
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        anchors.topMargin: chips.height
        visible: (tab.offersAll && tabState.showsSearchResults && tabState.searchResults.length === 0) || tab.groupSearchEmpty
        query: tabState.groupTab ? tabState.appliedQuery : tabState.searchQuery
        onSearchInAll: {
            tabState.handOverToAll()
            header.clear()
            tab.switchToAll()
        }
    }

    // Exams and skills: rows of chips narrow the list.
    Column {
        id: chips
        objectName: "catalogueChips"
        anchors { left: parent.left; right: parent.right; top: header.bottom }
        visible: !tabState.showsSearchResults && !tabState.messageOnly && tabState.chipRows.length > 0
        height: visible ? implicitHeight : 0
        Repeater {
            model: tabState.chipRows
            delegate: ListView {
                id: chipRow
                required property var modelData
                width: chips.width
                height: 52
                topMargin: 10; bottomMargin: 2
                leftMargin: 12; rightMargin: 12
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: modelData
                delegate: CatalogueChip {
                    required property var modelData
                    chipData: modelData
                    onPicked: modelData.kind === "group" ? tabState.pickGroup(modelData.id)
                                                          : tabState.pickCategory(modelData.id)
                }
            }
        }
    }

    // All courses: the folders, then the shelves.
    readonly property bool showsShelves: tabIndex === 1 && !tabState.showsSearchResults
    // Follows the keyboard down the shelves.
    ZvKeysInSight { flickable: shelfList }
    Flickable {
        id: shelfList
        objectName: "courseShelves"
        visible: tab.showsShelves && tabState.loaded
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        clip: true
        contentHeight: shelfColumn.height + 4 + 24
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: shelfColumn
            y: 4
            width: shelfList.width
            spacing: 8
            Repeater {
                model: tab.showsShelves ? tabState.folders : []
                delegate: CourseFolderCard {
                    required property var modelData
                    objectName: "courseFolder_" + (modelData.id || "")
                    // The card keeps its own 16 px from the sides.
                    width: shelfColumn.width
                    folder: modelData
                    onTap: tabState.openFolder(modelData)
                }
            }
            Item { width: 1; height: 8 }
            Repeater {
                model: tab.showsShelves ? tabState.shelves : []
                delegate: Item {
                    required property var modelData
                    width: shelfColumn.width
                    height: shelfItem.height + 18
                    CourseShelf {
                        id: shelfItem
                        width: parent.width
                        windowWidth: tab.Window.width > 0 ? tab.Window.width : tab.width
                        title: parent.modelData.title
                        items: parent.modelData.items
                        target: parent.modelData.target
                        showCount: parent.modelData.showCount
                        onSeeAll: index => tab.seeAll(index)
                        onOpen: (course, position) => tabState.openCourse(course, position, parent.modelData.source)
                    }
                }
            }
        }
    }

    // Courses and folders: the folders first, then the course cards.
    CourseCatalogueView {
        id: grid
        objectName: "courseGrid"
        visible: !tab.showsShelves && !tabState.messageOnly
                 && (tab.shownCourses.length > 0 || tab.shownFolders.length > 0)
        anchors { left: parent.left; right: parent.right; top: chips.bottom; bottom: parent.bottom }
        header: noteHeader
        folders: tab.shownFolders
        courses: tab.shownCourses
        countNoun: tabState.countNoun
        source: tabState.source
        foldersOpen: true
        // Search results are a list of their own, not the tab's.
        expands: !tabState.showsSearchResults
        onFolderTapped: folder => tabState.openFolder(folder)
        onCourseTapped: (course, position) => tabState.openCourse(course, position)
    }
    Component {
        id: noteHeader
        Text {
            objectName: "courseListNote"
            visible: text !== "" && !tabState.showsSearchResults
            leftPadding: 16; rightPadding: 16
            topPadding: 10
            text: tabState.note
            wrapMode: Text.Wrap
            lineHeight: 1.4
            font.pixelSize: 12.5 * tab.AppTheme.textScale
            color: AppColors.textSecondaryStrong
        }
    }
}
