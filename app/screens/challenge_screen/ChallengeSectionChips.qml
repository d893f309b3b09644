import QtQuick
import Zolvani

// The section switcher; nothing with fewer than two sections.
Flickable {
    id: chips
    property var names: []
    property int selected: 0
    signal chosen(int index)
    visible: names.length >= 2
    height: visible ? 36 : 0
    contentWidth: row.implicitWidth
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    Row {
        id: row
        spacing: 8
        Repeater {
            model: chips.names
            Rectangle {
                objectName: "challengeSectionChip" + index
                readonly property bool current: index === chips.selected
                width: label.implicitWidth + 28; height: 34; radius: 17
                color: current ? AppColors.textPrimary : AppColors.containerColor
                border.width: current ? 0 : 1
                border.color: activeFocus ? AppColors.textPrimary : AppColors.borderLight
                activeFocusOnTab: !current
                Accessible.role: Accessible.Button
                Accessible.name: modelData
                Accessible.selected: current
                TapKeys.space: true
                TapKeys.onTapped: if (!current) chips.chosen(index)
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: modelData
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                    color: parent.current ? AppColors.surface : AppColors.textPrimary
                }
                TapHandler { enabled: !parent.current; onTapped: chips.chosen(index) }
            }
        }
    }
}
