import QtQuick
import Zolvani

// The home tab's frame: the section bar above five inner sections, each
// created the first time it is shown and then kept.
Rectangle {
    id: frame
    objectName: "homeScreen"
    color: frame.AppColors.surface
    // The shell's state: it resets the frame and learns the active section.
    property MainShellState shellState

    HomeFrameState {
        id: sections
        onSectionChanged: if (frame.shellState) frame.shellState.homeInnerTab = section
        onNewCoursesRequested: if (frame.shellState) frame.shellState.openNewCourses()
    }
    Connections {
        target: frame.shellState
        function onResetHome() { sections.resetToHome() }
        function onHomeSectionRequested(section) { sections.showSection(section) }
    }

    Row {
        id: bar
        objectName: "sectionBar"
        x: 16; y: 8
        spacing: 8
        Repeater {
            model: ["Zolvani", "New Courses", "ZV Tests", "ZV Books"]
            delegate: Rectangle {
                required property int index
                required property string modelData
                readonly property bool current: sections.highlightedTile === index
                objectName: "sectionTile" + index
                height: 36
                width: label.implicitWidth + 28
                radius: 18
                color: current ? "#FFD400" : frame.AppColors.chipBg
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: parent.modelData
                    color: parent.current ? "#16140F" : frame.AppColors.textPrimary
                    font.pixelSize: 13
                    font.weight: parent.current ? Font.DemiBold : Font.Normal
                }
                TapHandler { onTapped: sections.selectTile(parent.index) }
            }
        }
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; topMargin: 10; bottom: parent.bottom }
        Repeater {
            model: 5
            delegate: Loader {
                required property int index
                anchors.fill: parent
                active: sections.visitedSections.indexOf(index) >= 0
                visible: sections.section === index
                source: sections.componentFor(index)
            }
        }
    }
}
