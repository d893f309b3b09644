import QtQuick
import QtQuick.Templates as T
import Zolvani

// Shows `selected`; the caller flips it.
T.AbstractButton {
    id: chip
    property string label
    property bool selected: false
    signal tap()
    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    property var count
    property color selectedFill: AppColors.textPrimary
    property color selectedText: AppColors.surface
    property real fontSize: 13
    readonly property color textColor: selected ? selectedText : AppColors.textPrimary
    implicitWidth: row.implicitWidth + 28
    implicitHeight: row.implicitHeight + 16
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    onClicked: tap()
    background: Rectangle {
        radius: height / 2
        color: chip.selected ? chip.selectedFill : AppColors.containerColor
        border.width: 1
        border.color: chip.selected ? chip.selectedFill : AppColors.borderLight
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 5
            Text { textFormat: Text.PlainText; text: chip.label; font.family: "Poppins"; font.pixelSize: chip.fontSize; font.weight: Font.DemiBold; color: chip.textColor }
            Text { textFormat: Text.PlainText; objectName: "zvChipCount"; visible: chip.count !== undefined && chip.count !== null; text: visible ? chip.count : ""
                   font.family: "Poppins"; font.pixelSize: chip.fontSize - 0.5; font.weight: Font.Bold; color: AppColors.withOpacity(chip.textColor, 0.55) }
        }
    }

    ZvFocusRing { cornerRadius: 12 }
}
