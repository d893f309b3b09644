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

    ZvBackButton {
        id: back
        objectName: "folderBack"
        x: 12; y: 10
        onTap: AppRouter.maybePop()
    }
    Text {
        anchors { left: back.right; leftMargin: 10; right: parent.right; rightMargin: 16; verticalCenter: back.verticalCenter }
        text: screen.folderName
        textFormat: Text.PlainText
        font.pixelSize: 18; font.weight: Font.Bold
        elide: Text.ElideRight
        color: AppColors.textPrimary
    }
    ZvSpinner { anchors.centerIn: parent; visible: folder.loading && !folder.loaded }
    // Without courses: why, in one centred line.
    CourseListMessage {
        objectName: "folderEmpty"
        anchors { left: parent.left; right: parent.right; top: back.bottom; bottom: parent.bottom }
        visible: !folder.loading && folder.courses.length === 0 && (folder.loaded || folder.error !== "")
        message: folder.error !== "" ? "Couldn't load this folder" : "No courses here yet"
    }
    CourseCatalogueView {
        anchors { left: parent.left; right: parent.right; top: back.bottom; topMargin: 6; bottom: parent.bottom }
        visible: folder.courses.length > 0
        courses: folder.courses
        countNoun: "courses"
        source: "CourseFolder"
        expands: false
        bottomGap: 24
        onCourseTapped: (course, position) => opener.openCourse(course, position, "CourseFolder")
    }
}
