import QtQuick
import Zolvani

// The body style of an explanation box: 13 px, line height 1.5.
Text {
    width: parent ? parent.width : 300
    wrapMode: Text.Wrap
    lineHeight: 1.5
    font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
    color: AppColors.dark ? "#F5F3EE" : "#3A372F"
}
