import QtQuick
import QtQuick.Templates as T
import Zolvani

// A filter value to pick; selected chips are drawn in the brand yellow.
T.AbstractButton {
    id: chip
    property string label
    property bool selected: false
    // The chip the keys are on, where its list holds the keyboard.
    property bool keyMarked: false
    implicitWidth: text.implicitWidth + 28
    implicitHeight: 36
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.CheckBox
    Accessible.name: label
    Accessible.checked: selected
    background: Rectangle {
        radius: height / 2
        color: chip.selected ? (AppColors.dark ? "#FFD400" : "#16140F") : AppColors.softBg
        border.width: chip.selected ? 0 : 1
        border.color: AppColors.borderLight
    }
    contentItem: Text {
        id: text
        text: chip.label
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Medium
        color: chip.selected ? (AppColors.dark ? "#16140F" : "#FFD400") : AppColors.textPrimary
    }
    ZvFocusRing { cornerRadius: chip.height / 2; visible: chip.visualFocus || chip.keyMarked }
}
