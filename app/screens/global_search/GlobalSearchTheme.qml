import QtQuick

// The search screens' own warm palette; each token follows the theme's
// brightness where the element that made it stands.
QtObject {
    property bool isDark: false
    readonly property color background: isDark ? "#1C1C1F" : "#F7F6F3"
    readonly property color surface: isDark ? "#2A2A2E" : "#FFFFFF"
    readonly property color surfaceAlt: isDark ? "#0DFFFFFF" : "#FAFAF8"
    readonly property color glass: isDark ? "#CC1F1E1B" : "#CCFFFCF3"
    readonly property color textPrimary: isDark ? "#F5F3EE" : "#16140F"
    readonly property color textSecondary: isDark ? "#B4B2A9" : "#5C574D"
    readonly property color textTertiary: isDark ? "#B3B4B2A9" : "#9A958C"
    readonly property color border: isDark ? "#14FFFFFF" : "#14111113"
    readonly property color borderStrong: isDark ? "#1FFFFFFF" : "#29111113"
    readonly property color accent: isDark ? "#D9B863" : "#8A6420"
    readonly property color accentSoft: isDark ? "#33C9962E" : "#FFF6D8"
    readonly property color accentLine: isDark ? "#B8924A" : "#D4AE5C"
    readonly property color accentRing: isDark ? "#33C9962E" : "#29C9962E"
    readonly property color hotB: isDark ? "#F87171" : "#EB231E"
    readonly property var wash: isDark ? ["#14C9962E", "#00C9962E"] : ["#FFFFF6DC", "#00FFF6DC"]
    // Beside the tokens: the second colour of the voice gradients and the
    // label of a selected chip.
    readonly property color voiceAmber: isDark ? "#FBBF24" : "#EA9100"
    readonly property color selectedChipText: isDark ? "#16140F" : "#FFFFFF"
}
