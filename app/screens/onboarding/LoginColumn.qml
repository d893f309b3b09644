import QtQuick
import QtQuick.Controls
import Zolvani

// A scrollable column: centred and at most 440 px wide outside the split;
// the form half of the split uses its full width.
Flickable {
    id: flick
    property bool brandBeside: false
    default property alias content: column.data
    property alias spacing: column.spacing
    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 48)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        width: flick.brandBeside ? Math.min(flick.width - 48, 480) : Math.min(flick.width - 48, 440)
        x: (flick.width - width) / 2
        y: Math.max(24, (flick.height - implicitHeight) / 2)
        spacing: 20
    }
}
