import QtQuick
import QtQuick.Templates as T
import Zolvani

// A row of equal segments on a soft track; the chosen one is raised.
Rectangle {
    id: track
    property var labels: []
    property int selectedIndex: 0
    property string namePrefix: "editorialSegment"
    signal changed(int index)
    height: 44
    radius: 13
    color: AppColors.dark ? AppColors.softBg : "#F4F3F0"

    Rectangle {
        x: 4 + track.selectedIndex * (track.width - 8) / Math.max(1, track.labels.length)
        y: 4
        width: (track.width - 8) / Math.max(1, track.labels.length)
        height: track.height - 8
        radius: 10
        color: AppColors.dark ? "#2A2A2E" : "white"
        border.width: AppColors.dark ? 0 : 1
        border.color: Qt.rgba(0, 0, 0, 0.05)
        Behavior on x { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    }
    Row {
        anchors { fill: parent; margins: 4 }
        Repeater {
            model: track.labels
            delegate: T.AbstractButton {
                id: segment
                required property int index
                required property string modelData
                objectName: track.namePrefix + index
                width: (track.width - 8) / Math.max(1, track.labels.length)
                height: track.height - 8
                checkable: false
                activeFocusOnTab: true
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData
                Accessible.selected: track.selectedIndex === index
                onClicked: track.changed(index)
                TapKeys.onTapped: track.changed(index)
                contentItem: Text {
                    text: segment.modelData
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    font.family: "Poppins"; font.pixelSize: 14
                    font.weight: track.selectedIndex === segment.index ? Font.Bold : Font.Normal
                    color: track.selectedIndex === segment.index ? AppColors.textPrimary : AppColors.textSecondary
                }
                ZvFocusRing { cornerRadius: 10 }
            }
        }
    }
}
