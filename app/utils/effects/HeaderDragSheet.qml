import QtQuick
import Zolvani

// A bottom sheet resized and dismissed by dragging its header (a
// SheetDragHeader inside the content); the list below the header scrolls on
// its own. Emits closeRequested() when the drag closes the sheet; the
// presenter pops it.
Item {
    id: root
    objectName: "headerDragSheet"
    readonly property bool isHeaderDragSheet: true

    property real minExtent: 0.4
    property real maxExtent: 0.95
    property real initialExtent: 0.8
    property color sheetColor: AppTheme.data.baseSurface
    readonly property alias controller: ctl
    default property alias content: body.data
    signal closeRequested()
    // Each showing starts at rest at the initial extent, whatever the last
    // one was left at.
    onVisibleChanged: if (visible) {
        ctl.offset = 0
        ctl.extent = root.initialExtent
    }

    HeaderDragSheetController {
        id: ctl
        minExtent: root.minExtent
        maxExtent: root.maxExtent
        availableHeight: root.height
        attached: sheet.height > 0
        Component.onCompleted: extent = root.initialExtent
        onCloseRequested: root.closeRequested()
    }

    Rectangle {
        id: sheet
        objectName: "headerDragSheetBody"
        anchors.left: parent.left
        anchors.right: parent.right
        height: root.height * ctl.extent
        // Pushed below its minimum the whole sheet slides down, unresized.
        y: root.height - height + ctl.offset
        radius: 16
        color: root.sheetColor
        clip: true

        Item {
            id: body
            anchors.fill: parent
        }
    }
}
