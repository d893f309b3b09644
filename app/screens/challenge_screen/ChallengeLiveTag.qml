import QtQuick
import Zolvani

// The pulsing live tag of the quiz.
Rectangle {
    id: tag
    property string label
    readonly property color tone: AppColors.dark ? "#FF7A7E" : "#E5484D"
    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    radius: 8
    color: AppColors.tintRed
    Accessible.role: Accessible.StaticText
    Accessible.name: label
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Rectangle {
            id: dot
            objectName: "challengeLiveDot"
            anchors.verticalCenter: parent.verticalCenter
            width: 7; height: 7; radius: 3.5
            color: tag.tone
            SequentialAnimation on opacity {
                running: !ThemeSettings.reduceMotion && dot.OnScreen.shown
                loops: Animation.Infinite
                // Stopped mid-fade (less motion asked for), the dot stands whole.
                onRunningChanged: if (!running) dot.opacity = 1
                NumberAnimation { from: 1.0; to: 0.35; duration: 1500 }
                NumberAnimation { from: 0.35; to: 1.0; duration: 1500 }
            }
        }
        ChallengeDisplayText { text: tag.label; size: 11; spacing: 1.2; color: tag.tone }
    }
}
