import QtQuick
import Zolvani

// The colours that carry a meaning on the challenge pages, light and dark.
// Each page element holds its own (a singleton importing the module would
// make the engine report a type cycle).
QtObject {
    readonly property bool dark: AppColors.dark
    readonly property color arena: dark ? "#26221A" : "#16140F"
    readonly property color mute: dark ? "#B4B2A9" : "#8A7650"
    readonly property color opponent: dark ? "#7FA8EC" : "#2E6BCB"
    readonly property color won: dark ? "#6CC48A" : "#3D8B55"
    readonly property color lost: dark ? "#E07B70" : "#B9483E"
    readonly property color draw: dark ? "#5C5A55" : "#B8B3A9"
    readonly property color drawText: dark ? "#B4B2A9" : "#8E897F"
    readonly property color gold: dark ? "#E3BA62" : "#E6B144"
    readonly property color iconGold: dark ? "#E3BA62" : "#A8772E"
    readonly property color card: dark ? Qt.rgba(1, 1, 1, 0.03) : "#FFFFFF"
    readonly property color cardBorder: dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0x16 / 255, 0x14 / 255, 0x0F / 255, 0.08)
    readonly property color button: dark ? Qt.rgba(1, 1, 1, 0.06) : "#F7F4EE"
    // The shared workout tones the challenge pages use.
    readonly property color red: dark ? "#FF7A7E" : "#E5484D"
    readonly property color green: dark ? "#4FD08A" : "#1E9E5A"
    readonly property color surface2: dark ? "#2A2A2E" : "#F4F3F0"
    readonly property color track: dark ? "#1FFFFFFF" : "#ECEAE4"
    readonly property color goldTint: dark ? "#2A2312" : "#FFF6D8"
    readonly property color goldAccent: dark ? "#FFD400" : "#8A6420"
    readonly property color accentGold: "#E8A500"
    // Light text on a coloured cell or disc.
    readonly property color onTone: dark ? "#16140F" : "#FFFFFF"
    function toneOf(name) {
        switch (name) {
        case "green": case "correct": return green
        case "red": case "wrong": return red
        case "opponent": return opponent
        case "won": return won
        case "lost": return lost
        case "gold": return iconGold
        default: return surface2
        }
    }
}
