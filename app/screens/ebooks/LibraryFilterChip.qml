import QtQuick
import QtQuick.Templates as T
import Zolvani

// One option of a filter section; selected ones are drawn in the brand yellow.
T.AbstractButton {
    id: chip
    property string label
    property bool selected: false
    signal tap()
    implicitWidth: Math.min(labelText.implicitWidth + 28, 260)
    implicitHeight: 34
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    onClicked: tap()
    Keys.onSpacePressed: event => { event.accepted = true; tap() }
    Keys.onReleased: event => { if (event.key === Qt.Key_Space) event.accepted = true }
    background: Rectangle {
        radius: height / 2
        color: chip.selected ? (AppColors.dark ? "#FFD400" : "#16140F") : AppColors.softBg
        border.width: chip.selected ? 0 : 1
        border.color: AppColors.borderLight
    }
    contentItem: Text {
        id: labelText
        text: chip.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        leftPadding: 14; rightPadding: 14
        font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.DemiBold
        color: chip.selected ? (AppColors.dark ? "#16140F" : "#FFD400") : AppColors.textPrimary
    }
    ZvFocusRing { cornerRadius: chip.height / 2; visible: chip.visualFocus }
}
