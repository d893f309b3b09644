import QtQuick
import Zolvani

// The tones of the course page and its lists, one value per theme; each
// screen element holds one bound to the theme in effect where it is shown.
QtObject {
    property bool dark: AppColors.dark
    readonly property color ink: dark ? "#F3F4F6" : "#0F172A"
    readonly property color ink2: dark ? "#CBD5E1" : "#475569"
    readonly property color green: dark ? "#4ADE80" : "#15803D"
    readonly property color greenSoft: dark ? "#2922C55E" : "#DCFCE7"
    readonly property color indigo: dark ? "#A5B4FC" : "#4338CA"
    readonly property color indigoSoft: dark ? "#33818CF8" : "#EEF2FF"
    readonly property color indigoSolid: dark ? "#6366F1" : "#4338CA"
    readonly property color amber: dark ? "#FBBF24" : "#B45309"
    readonly property color amberDeep: dark ? "#FDE68A" : "#78350F"
    readonly property color amberSoft: dark ? "#29F59E0B" : "#FEF3C7"
    readonly property color hairline: dark ? "#1AFFFFFF" : "#14000000"
    readonly property color surface: dark ? "#1C1C1F" : "#FFFFFF"
    readonly property color appBarInk: dark ? "#FFFFFF" : "#DD000000"
}
