import QtQuick
import Zolvani

// Stand-in for the course page until it exists: a back header with the
// course's name, so that opening a course from the catalogue lands somewhere.
Rectangle {
    id: page
    objectName: "newBatchDetailsPage"
    color: AppColors.surface
    property string courseId: ""
    property string courseName: ""
    property var initialTabIndex

    ZvBackButton {
        objectName: "courseBack"
        x: 12; y: 10
        onTap: AppRouter.maybePop()
    }
    Text {
        objectName: "courseTitle"
        anchors { left: parent.left; leftMargin: 16 + 36 + 10; right: parent.right; rightMargin: 16; top: parent.top; topMargin: 16 }
        text: page.courseName
        font.pixelSize: 18
        font.weight: Font.Bold
        elide: Text.ElideRight
        color: AppColors.textPrimary
    }
}
