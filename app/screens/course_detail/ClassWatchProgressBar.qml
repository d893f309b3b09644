import QtQuick
import Zolvani

// How much of a class was watched; takes no space without a known length.
Row {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: bar
    property var progress // 0..1 or undefined
    property string label
    readonly property bool shown: progress !== undefined && progress !== null
    visible: shown
    height: shown ? 16 : 0
    spacing: 8
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, bar.width - percent.width - bar.spacing)
        height: 4; radius: 2
        color: AppColors.progressBg
        Rectangle {
            width: parent.width * (bar.shown ? bar.progress : 0)
            height: parent.height; radius: 2
            color: cd.indigo
        }
    }
    Text {
        id: percent
        objectName: "classWatchPercent"
        anchors.verticalCenter: parent.verticalCenter
        text: bar.label
        textFormat: Text.PlainText
        font.pixelSize: 11
        color: AppColors.textSecondary
    }
}
