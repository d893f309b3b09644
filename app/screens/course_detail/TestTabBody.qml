import QtQuick
import Zolvani

// The Tests tab of the course page; its content arrives with its own work.
Item {
    objectName: "TestTabBody"
    property var pageState
    implicitHeight: 200
    Text {
        anchors.centerIn: parent
        text: "Tests"
        font.pixelSize: 14
        color: AppColors.textSecondary
    }
}
