import QtQuick
import Zolvani

// Old/New for wide windows, in the page header. Shows nothing until the
// service lets the screen switch and a mode is known.
Rectangle {
    id: track
    property string screenKey
    readonly property var choices: { ZvTestsModeKit.revision; return ZvTestsModeKit.choices(screenKey) }
    visible: choices.length > 0
    implicitWidth: visible ? segments.implicitWidth + 6 : 0
    implicitHeight: visible ? 32 : 0
    width: implicitWidth
    height: implicitHeight
    radius: 16
    color: AppColors.dark ? "#2A2A2E" : "#F4F3F0"
    border.width: 1
    border.color: AppColors.dark ? Qt.rgba(1, 1, 1, 0.12) : AppColors.withOpacity("#16140F", 0.12)

    Row {
        id: segments
        x: 3; y: 3
        Repeater {
            model: track.choices
            ZvTestsModeSegment {
                objectName: "zvTestsModeSegment"
                label: modelData.label
                selected: modelData.selected
                onTap: ZvTestsModeKit.choose(track.screenKey, modelData.key)
            }
        }
    }
}
