import QtQuick
import Zolvani

// The courses of one catalogue folder, under a back header with its name.
Rectangle {
    id: screen
    objectName: "courseFolderDetailScreen"
    color: AppColors.surface
    property string folderId: ""
    property string folderName: ""
    property var isLive
    property var isRecorded
    property var isFree
    property var isNew
    property var courseViewModel

    readonly property int columns: opener.columnsFor(Window.width)
    CourseCatalogueTabState { id: opener }
    CourseFolderDetailState {
        id: folder
        folderId: screen.folderId
        isLive: screen.isLive
        isRecorded: screen.isRecorded
        isFree: screen.isFree
        isNew: screen.isNew
    }
    Component.onCompleted: folder.load(false)
    // Back from a course page: refreshed without the spinner.
    property int routeDepth: AppRouter.depth
    property int seenDepth: AppRouter.depth
    onRouteDepthChanged: {
        if (routeDepth < seenDepth) folder.load(true)
        seenDepth = routeDepth
    }

    ZvBackButton {
        id: back
        objectName: "folderBack"
        x: 12; y: 10
        onTap: AppRouter.maybePop()
    }
    Text {
        anchors { left: back.right; leftMargin: 10; right: parent.right; rightMargin: 16; verticalCenter: back.verticalCenter }
        text: screen.folderName
        font.pixelSize: 18; font.weight: Font.Bold
        elide: Text.ElideRight
        color: AppColors.textPrimary
    }
    Text {
        id: count
        objectName: "folderCount"
        anchors { left: parent.left; leftMargin: 16; top: back.bottom; topMargin: 12 }
        visible: folder.loaded
        text: folder.courses.length + (folder.courses.length === 1 ? " course" : " courses")
        font.pixelSize: 13; font.weight: Font.DemiBold
        color: AppColors.textSecondaryStrong
    }
    ZvSpinner { anchors.centerIn: parent; visible: folder.loading && !folder.loaded }
    ZvLoadError {
        anchors { left: parent.left; right: parent.right; top: count.bottom; bottom: parent.bottom }
        visible: !folder.loaded && !folder.loading && folder.error !== ""
        error: folder.error
        onRetry: folder.load(false)
    }
    Text {
        objectName: "folderEmpty"
        anchors.centerIn: parent
        visible: folder.loaded && folder.courses.length === 0
        text: "No courses here yet"
        font.pixelSize: 13
        color: AppColors.textSecondaryStrong
    }
    GridView {
        id: grid
        anchors { left: parent.left; right: parent.right; top: count.bottom; topMargin: 10; bottom: parent.bottom; leftMargin: 8; rightMargin: 8 }
        clip: true
        cellWidth: width / screen.columns
        cellHeight: cellWidth * 9 / 16 + ZvCourseCardsKit.gridBodyHeight + 16
        model: folder.courses
        delegate: Item {
            id: cell
            required property var modelData
            width: grid.cellWidth
            height: grid.cellHeight
            CourseGridCard {
                objectName: "folderCourse_" + (cell.modelData.id || "")
                anchors { fill: parent; margins: 8 }
                item: cell.modelData
                onTap: opener.openCourse(cell.modelData)
                onAction: opener.openCourse(cell.modelData)
            }
        }
    }
}
