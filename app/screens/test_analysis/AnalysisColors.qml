pragma Singleton
import QtQuick
import Zolvani

// The palette of the analysis screen, resolved for the current theme.
QtObject {
    id: palette
    // Set by the screen, whose theme may differ from the application's.
    property bool dark: AppColors.dark
    readonly property color correctText: dark ? "#4FD08A" : "#1E7A47"
    readonly property color wrongText: dark ? "#FF7B7B" : "#B91C1C"
    readonly property color skipped: dark ? "#4B515B" : "#C8CCD2"
    readonly property color coralText: dark ? "#FF8A73" : "#B4091A"
    readonly property color track: dark ? Qt.rgba(1, 1, 1, 0.12) : "#EEF0F2"
    readonly property color correct: "#1E9E53"
    readonly property color wrong: "#DC2626"
    readonly property color brand: "#F53101"
    readonly property color amberText: dark ? "#FFD400" : "#8A6420"
    // The colour of an accuracy band (0 below 0.4, 1 below 0.7, 2 from 0.7).
    function accuracy(band) {
        if (band >= 2) return dark ? "#4FD08A" : "#1E9E53"
        if (band >= 1) return dark ? "#FFD400" : "#E8A500"
        return dark ? "#FF7B7B" : "#DC2626"
    }
    // A named outcome colour.
    function outcome(name) {
        if (name === "correct") return correct
        if (name === "wrong") return wrong
        if (name === "skipped") return skipped
        if (name === "topper") return dark ? "#F5F3EE" : "#3B4252"
        return "transparent"
    }
    // One of each gradient for every card, bar and heading of the screen:
    // the page makes dozens of them, and each is the same.
    readonly property Gradient warmCard: Gradient {
        GradientStop { position: 0; color: palette.dark ? "#2A2A2E" : "#FFFFFF" }
        GradientStop { position: palette.dark ? 1 : 0.5; color: palette.dark ? "#2B1A16" : "#FFF6F3" }
        GradientStop { position: 1; color: palette.dark ? "#2B1A16" : "#FFE5DF" }
    }
    readonly property Gradient brandBar: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: "#FF744D" }
        GradientStop { position: 0.5; color: "#F53101" }
        GradientStop { position: 1; color: "#EC2600" }
    }
}
