pragma Singleton
import QtQuick

// The fixed colour families of the player's chrome, for the theme in effect
// where the element stands (the side panel is always dark): the neutral
// surface, gold, and the text colours of the two themes.
QtObject {
    function neutralSurface(dark) { return dark ? "#2A2A2E" : "#F4F3F0" }
    function goldText(dark) { return dark ? "#FFD400" : "#8A6420" }
    function textPrimary(dark) { return dark ? "#F5F3EE" : "#16140F" }
    function textSecondary(dark) { return dark ? "#A8A49B" : "#6B675E" }
    function tileFill(tone, dark) {
        if (tone === "green") return dark ? Qt.rgba(0x1E / 255, 0x9E / 255, 0x5A / 255, 0.18) : "#EAF6EE"
        if (tone === "gold") return dark ? Qt.rgba(1, 0xD4 / 255, 0, 0.16) : "#FFF6D8"
        return neutralSurface(dark)
    }
    function tileForeground(tone, dark) {
        if (tone === "green") return dark ? "#4FD08A" : "#1E7A47"
        if (tone === "gold") return goldText(dark)
        return textPrimary(dark)
    }
}
