import QtQuick
import Zolvani

// The filled button: ink (paper in the dark theme), brand yellow or danger.
ZvButtonBase {
    id: button
    property bool brand: false
    property bool danger: false
    readonly property var colors: ZvKit.primaryButtonColors(AppColors.dark, brand, danger, loading)
    fillColor: colors.background
    foreground: colors.foreground
}
