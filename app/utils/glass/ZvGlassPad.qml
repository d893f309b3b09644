import QtQuick
import ClearPane
import Zolvani

// The app's glass panel (the home tab's free-content panel): the plain glass
// look, following the stored frost amount.
LiquidGlassPad {
    id: root

    // The theme's primary text colour.
    property color textPrimary: dark ? "#F2F2F7" : "#1C1C1E"

    settings: ZvGlass.settings(dark, GlassPreferences.frost, false)
    foregroundColor: textPrimary
    gap: 4
    leftPadding: 0
    topPadding: 16
    rightPadding: 0
    bottomPadding: 6
    radius: 24
    elevation: 10
}
