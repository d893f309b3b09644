import QtQuick
import Zolvani

// The Courses tab of the course page; its content arrives with its own work.
Item {
    objectName: "SubCoursesTabBody"
    property var pageState
    implicitHeight: 200
    Text {
        anchors.centerIn: parent
        text: "Courses"
        font.pixelSize: 14
        color: AppColors.textSecondary
    }
}
