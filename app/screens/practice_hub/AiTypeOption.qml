import QtQuick
import QtQuick.Templates as T
import Zolvani

// A kind of AI test: its icon in a tinted tile, its name and one line.
T.AbstractButton {
    id: option
    AiTestLook { id: look }
    property string glyph
    property string title
    property string line
    property bool selected: false
    signal tap()
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    onClicked: tap()
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: selected
    implicitHeight: 64
    background: Rectangle {
        radius: 14
        color: option.selected ? look.accentTint : AppColors.containerColor
        border.width: option.selected ? 1.6 : 1
        border.color: option.selected ? look.accentLine : AppColors.borderLight
    }
    contentItem: Item {
        Rectangle {
            id: tile
            x: 12; anchors.verticalCenter: parent.verticalCenter
            width: 40; height: 40; radius: 12
            color: look.accentTint
            Text { anchors.centerIn: parent; text: option.glyph; font.family: "Material Icons Round"; font.pixelSize: 22; color: look.accent }
        }
        Column {
            anchors { left: tile.right; leftMargin: 12; right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            Text { textFormat: Text.PlainText; width: parent.width; text: option.title; elide: Text.ElideRight; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: AppColors.textPrimary }
            Text { textFormat: Text.PlainText; width: parent.width; text: option.line; elide: Text.ElideRight; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
        }
    }
    ZvFocusRing { cornerRadius: 14 }
}
