import QtQuick
import Zolvani

// The bottom bar of a workout screen with its one action; busy, it shows a
// spinner and swallows taps.
Rectangle {
    id: bar
    objectName: "commonBottomNavButton"
    property string label
    property var tapAction: null
    property bool isLoading: false
    property string icon
    readonly property alias button: button
    width: parent ? parent.width : 400
    implicitHeight: 50 + 24 + 1
    color: AppColors.surface
    Rectangle { width: parent.width; height: 1; color: AppColors.borderLight }
    ActionButton {
        id: button
        x: 16; y: 13
        width: bar.width - 32
        height: 50
        label: bar.label
        glyph: bar.icon
        tapAction: bar.isLoading ? null : bar.tapAction
        child: bar.isLoading ? spinner : null
    }
    // Swallows every tap while busy.
    MouseArea { anchors.fill: parent; enabled: bar.isLoading }
    Component {
        id: spinner
        ZvSpinner { objectName: "commonBottomNavSpinner"; size: 20; color: WorkoutColors.inverseContent }
    }
}
