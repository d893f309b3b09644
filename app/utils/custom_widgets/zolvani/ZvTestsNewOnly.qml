import QtQuick
import Zolvani

// Shows its content only while the screen shows the New list (or has no
// mode at all).
Item {
    id: wrapper
    property string screenKey
    default property alias content: holder.data
    readonly property bool shows: { ZvTestsModeKit.revision; return ZvTestsModeKit.entryOf(screenKey).showsNewOnly }
    visible: shows
    implicitWidth: shows ? holder.childrenRect.width : 0
    implicitHeight: shows ? holder.childrenRect.height : 0
    Item { id: holder; anchors.fill: parent }
}
