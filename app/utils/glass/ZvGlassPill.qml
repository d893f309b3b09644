import QtQuick
import ClearPane
import Zolvani

// The app's pill (shortcut and free-content tiles): the lifted glass look,
// following the stored frost amount.
LiquidGlassPill {
    id: root

    // The theme's primary text colour.
    property color textPrimary: dark ? "#F2F2F7" : "#1C1C1E"

    settings: ZvGlass.settings(dark, GlassPreferences.frost, true)
    foregroundColor: textPrimary
    radius: 16
    leftPadding: 0
    topPadding: 0
    rightPadding: 0
    bottomPadding: 0
    iconSize: 22
    pressScale: 0.96
    elevation: 6
}
