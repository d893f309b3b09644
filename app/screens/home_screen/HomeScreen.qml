import QtQuick
import Zolvani

// The home tab's frame: the section bar above five inner sections, each
// created the first time it is shown and then kept, all in the tinted band
// of the highlighted tile.
// The band paints the whole frame: no surface of its own under it.
Item {
    id: frame
    objectName: "homeScreen"
    // The shell's state: it resets the frame, learns the active section and
    // holds the tab router whose "HomeRoute" tab the frame follows.
    property MainShellState shellState

    HomeFrameState {
        id: sections
        shellState: frame.shellState
    }

    SectionBarBand {
        anchors.fill: parent
        selectedTile: sections.highlightedTile

        SectionBar {
            id: bar
            y: 8
            width: parent.width
            selectedTile: sections.highlightedTile
            onSelected: tile => sections.selectTile(tile)
        }

        Item {
            anchors { left: parent.left; right: parent.right; top: bar.bottom; topMargin: 10; bottom: parent.bottom }
            Repeater {
                model: 5
                delegate: Loader {
                    required property int index
                    objectName: "homeSection" + index
                    readonly property TabsRouter zvTabsRouter: sections.router
                    readonly property int zvTabIndex: index
                    anchors.fill: parent
                    active: sections.visitedSections.indexOf(index) >= 0
                    visible: sections.section === index
                    source: sections.componentFor(index)
                    // A section with tabs of its own (the Courses section) keeps
                    // them in its router inside the home's.
                    onLoaded: if (item.hasOwnProperty("tabsRouter"))
                        item.tabsRouter = Qt.binding(() => sections.router ? sections.router.childRouter(index) : null)
                }
            }
        }
    }
}
