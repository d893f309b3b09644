import QtQuick
import QtQuick.Templates as T
import Zolvani

// One improvement topic of the feedback sheet.
T.AbstractButton {
    id: chip
    property string label
    property bool selected: false
    property color fillColor: AppColors.backgroundColor
    property bool tappable: true
    signal tap()

    implicitHeight: 36
    implicitWidth: chipText.implicitWidth + 28
    enabled: tappable
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checked: selected
    focusPolicy: Qt.TabFocus
    onClicked: tap()
    background: Rectangle {
        radius: 18
        color: chip.selected ? "#FFD400" : chip.fillColor
    }
    contentItem: Text {
        id: chipText
        text: chip.label
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.DemiBold
        color: chip.selected ? "#16140F" : AppColors.textPrimary
    }
}
