import QtQuick
import Zolvani

// The Overview tab of the course page; its content arrives with its own work.
Item {
    objectName: "DetailsTabBody"
    property var pageState
    implicitHeight: 200
    Text {
        anchors.centerIn: parent
        text: "Overview"
        font.pixelSize: 14
        color: AppColors.textSecondary
    }
}
