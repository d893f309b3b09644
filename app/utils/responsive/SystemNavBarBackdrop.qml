import QtQuick

// Part of the root builder chain. A desktop window has no system navigation
// bar to draw behind, so the application content is shown as it is.
Item {
    default property alias content: holder.data
    Item {
        id: holder
        anchors.fill: parent
    }
}
