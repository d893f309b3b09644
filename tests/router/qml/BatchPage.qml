import QtQuick

Rectangle {
    property string courseId
    property string courseName
    property var initialTabIndex
    color: "#FFF6CC"
    Column {
        anchors.centerIn: parent
        spacing: 8
        Text { objectName: "batchTitle"; text: "Batch " + courseName; font.pixelSize: 24; color: "#16140F" }
        Text { text: "Course id " + courseId; font.pixelSize: 16; color: "#8A6420" }
    }
}
