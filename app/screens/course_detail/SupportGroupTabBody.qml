import QtQuick
import Zolvani

// The Groups tab of the course page; its content arrives with its own work.
Item {
    objectName: "SupportGroupTabBody"
    property var pageState
    implicitHeight: 200
    Text {
        anchors.centerIn: parent
        text: "Groups"
        font.pixelSize: 14
        color: AppColors.textSecondary
    }
}
