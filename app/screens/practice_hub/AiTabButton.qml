import QtQuick
import QtQuick.Templates as T
import Zolvani

// One of the page's two tabs: filled in the inverse of the page when chosen.
T.AbstractButton {
    id: tabButton
    property string label
    property string glyph
    property bool selected: false
    signal tap()
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    onClicked: tap()
    Accessible.role: Accessible.PageTab
    Accessible.name: label
    Accessible.checked: selected
    implicitHeight: 44
    background: Rectangle {
        radius: 14
        color: tabButton.selected ? AppColors.textPrimary : AppColors.containerColor
        border.width: tabButton.selected ? 0 : 1
        border.color: AppColors.borderLight
    }
    contentItem: Item {
        Row {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, tabButton.width - 16)
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: tabButton.glyph
                font.family: "Material Icons Round"; font.pixelSize: 18
                color: tabButton.selected ? AppColors.surface : AppColors.textPrimary
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, tabButton.width - 40)
                text: tabButton.label
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                color: tabButton.selected ? AppColors.surface : AppColors.textPrimary
            }
        }
    }
    ZvFocusRing { cornerRadius: 14 }
}
