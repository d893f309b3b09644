import QtQuick
import Zolvani

// "Students' Choice": the first three of the top picks; nothing without any.
Column {
    id: root
    property var courses: []
    readonly property var shown: courses.slice(0, 3)
    objectName: "studentsChoice"
    spacing: 8
    height: shown.length > 0 ? implicitHeight : 0
    visible: shown.length > 0

    Row {
        x: 16
        spacing: 8
        Text {
            text: "Students' Choice"
            font.family: "Poppins"; font.pixelSize: 16; font.bold: true
            color: AppColors.textPrimary
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: tag.implicitWidth + 12; height: 20; radius: 10
            color: "#33FFD400"
            Text { id: tag; anchors.centerIn: parent; text: "Top 3"; font.family: "Poppins"; font.pixelSize: 11; font.bold: true; color: AppColors.textPrimary }
        }
    }
    Repeater {
        model: root.shown
        delegate: Rectangle {
            required property var modelData
            required property int index
            objectName: "topPick" + index
            x: 16
            width: root.width - 32
            height: 52
            radius: 14
            color: AppColors.containerColor
            Text {
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 14 }
                text: (parent.index + 1) + ".  " + parent.modelData.title
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 14; font.bold: true
                color: AppColors.textPrimary
            }
        }
    }
}
