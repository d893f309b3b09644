import QtQuick
import Zolvani

// The card of the match report's parts.
Rectangle {
    ChallengeTones { id: tones }
    default property alias content: holder.data
    property real padding: 16
    implicitHeight: holder.childrenRect.height + 2 * padding
    radius: 18
    color: tones.card
    border.width: 1
    border.color: tones.cardBorder
    Item {
        id: holder
        x: parent.padding; y: parent.padding
        width: parent.width - 2 * parent.padding
        height: childrenRect.height
    }
}
