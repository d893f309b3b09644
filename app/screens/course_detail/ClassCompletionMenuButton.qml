import QtQuick
import QtQuick.Controls
import Zolvani

// The three-dot menu of a class: mark it complete or not complete.
Item {
    id: button
    property var row: ({})
    signal toggle()
    width: 32; height: 32
    Text {
        anchors.centerIn: parent
        text: "more_vert"
        font.family: "Material Icons Round"; font.pixelSize: 20
        color: AppColors.textSecondary
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: menu.open()
    }
    ToolTip.text: "Class options"
    Menu {
        id: menu
        MenuItem {
            objectName: "classToggleComplete"
            text: button.row.completeLabel || ""
            onTriggered: button.toggle()
        }
    }
}
