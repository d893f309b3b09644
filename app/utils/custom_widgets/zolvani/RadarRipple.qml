import QtQuick
import Zolvani

// The matchmaking search: amber ripples over three guide rings behind the
// avatars scene. The ripples move while `active` and freeze where they are
// when it clears (or under reduce-motion).
Item {
    id: radar
    property Item avatars
    property bool active: true
    // 0 to 1 over one 2 s period.
    property real progress: 0
    readonly property bool moving: active && !AppTheme.reduceMotion
    implicitWidth: avatars ? avatars.width : 250
    implicitHeight: avatars ? avatars.height : 250
    width: implicitWidth
    height: implicitHeight

    ZvRipplePainter {
        objectName: "radarRipplePainter"
        anchors.fill: parent
        progress: radar.progress
        rippleColor: "#E8A500"
        ringColor: AppColors.borderLight
    }
    Item {
        id: holder
        anchors.fill: parent
    }
    onAvatarsChanged: if (avatars) avatars.parent = holder

    NumberAnimation on progress {
        from: 0; to: 1
        duration: 2000
        loops: Animation.Infinite
        // Paused rather than stopped, so that the ripples freeze in place.
        running: true
        paused: !radar.moving || !radar.OnScreen.shown
    }
}
