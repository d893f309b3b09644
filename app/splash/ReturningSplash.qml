import QtQuick
import Zolvani

// The returning user's splash: only the seal assembles, then daylight.
Item {
    id: content
    property SplashClock clock
    readonly property Item seal: sealStack
    clip: true

    FloorGlow {
        objectName: "floorGlow"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 0.44 * (content.Window.height > 0 ? content.Window.height : content.height)
        strength: content.clock.floorStrength
    }
    SplashCompanyLine {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 16; rightMargin: 16; bottomMargin: 16 }
        light: content.clock.dayOpacity
    }
    SealStack {
        id: sealStack
        objectName: "sealStack"
        side: Math.min(0.64 * content.width, 248)
        clock: content.clock
        intro: false
        x: (content.width - width) / 2
        y: (content.height - height) / 2 * (1 - 0.063)
    }
}
