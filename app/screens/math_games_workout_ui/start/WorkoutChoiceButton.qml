import QtQuick
import Zolvani

// A tile of the set-up screens on the workout press effect (a question
// count, a stepper button, an operation): selected, it takes the tone's
// tint and accent border; without an action it fades and takes no input.
WorkoutPressScale {
    id: button
    property bool selected: false
    property var tone: WorkoutColors.tone(AppColors.tintBlue, AppColors.accentBlue)
    property color fill: selected ? tone.fill : AppColors.card
    cornerRadius: 12
    Accessible.checkable: true
    Accessible.checked: selected
    opacity: enabled ? 1 : 0.35
    Rectangle {
        id: surface
        width: button.width
        height: button.height
        radius: button.cornerRadius
        color: button.fill
        border.width: button.selected ? 1.5 : 1
        border.color: button.selected ? button.tone.accent : AppColors.borderLight
        Behavior on color { ColorAnimation { duration: ThemeSettings.reduceMotion ? 0 : 180 } }
        Behavior on border.color { ColorAnimation { duration: ThemeSettings.reduceMotion ? 0 : 180 } }
    }
}
