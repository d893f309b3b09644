import QtQuick
import Zolvani

// The small round button over a long tab: down to its end, or back to the top
// once past the middle. Hidden while everything fits in one viewport.
Item {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: button
    property Flickable target
    property int tabId: 1
    objectName: "scrollToggle_" + tabId
    width: 40; height: 40

    readonly property real range: target ? Math.max(0, target.contentHeight - target.height) : 0
    readonly property bool shown: range > 0
    // Past the middle of what can scroll, the arrow points up.
    readonly property bool pointsDown: range <= 0 || (target.contentY - target.originY) / range < 0.5

    scale: shown ? 1 : 0
    visible: scale > 0
    Behavior on scale { NumberAnimation { duration: AppTheme.reduceMotion ? 0 : 180 } }
    Accessible.role: Accessible.Button
    Accessible.name: pointsDown ? "Scroll to bottom" : "Scroll to top"

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: AppColors.containerColor
        border.color: AppColors.containerBorderColor
    }
    Text {
        anchors.centerIn: parent
        text: "arrow_downward"
        opacity: button.pointsDown ? 1 : 0
        Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200 } }
        font.family: "Material Icons Round"; font.pixelSize: 22; color: cd.indigo
    }
    Text {
        anchors.centerIn: parent
        text: "arrow_upward"
        opacity: button.pointsDown ? 0 : 1
        Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200 } }
        font.family: "Material Icons Round"; font.pixelSize: 22; color: cd.indigo
    }
    NumberAnimation { id: glide; target: button.target; property: "contentY"; duration: AppTheme.reduceMotion ? 0 : 350; easing.type: Easing.OutCubic }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            if (!button.target) return
            glide.stop()
            glide.to = button.pointsDown ? button.target.originY + button.range : button.target.originY
            glide.start()
        }
    }
}
