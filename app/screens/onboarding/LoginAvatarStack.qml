import QtQuick
import Zolvani

// Avatars overlapping from left to right, later ones over earlier ones.
Item {
    id: stack
    property var sources: []
    property real avatarSize: 30
    width: sources.length > 0 ? (sources.length - 1) * avatarSize * 0.64 + avatarSize : 0
    height: avatarSize
    clip: true
    Repeater {
        model: stack.sources
        LoginAvatar {
            required property int index
            required property var modelData
            x: index * stack.avatarSize * 0.64
            z: index
            size: stack.avatarSize
            source: modelData ? modelData : ""
        }
    }
}
