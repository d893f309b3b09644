import QtQuick
import Zolvani

// Old/New for narrow windows, under the header. `inline`: a row of its own
// width ending in a divider, for a caller that continues it with its own chips.
Item {
    id: chips
    property string screenKey
    property bool inline: false
    readonly property var choices: { ZvTestsModeKit.revision; return ZvTestsModeKit.choices(screenKey) }
    visible: choices.length > 0
    implicitWidth: visible ? row.implicitWidth + (inline ? 0 : 32) : 0
    implicitHeight: visible ? row.implicitHeight + (inline ? 0 : 10) : 0
    width: inline ? implicitWidth : (parent ? parent.width : implicitWidth)
    height: implicitHeight

    Row {
        id: row
        x: chips.inline ? 0 : 16
        y: chips.inline ? 0 : 4
        spacing: 0
        Repeater {
            model: chips.choices
            Row {
                ZvChoiceChip {
                    objectName: "zvTestsModeChip"
                    label: modelData.label
                    selected: modelData.selected
                    fontSize: 12.5
                    onTap: ZvTestsModeKit.choose(chips.screenKey, modelData.key)
                }
                Item { width: index < chips.choices.length - 1 ? 8 : 0; height: 1 }
            }
        }
        Item { visible: chips.inline; width: 10; height: 1 }
        Rectangle {
            objectName: "zvTestsModeChipsDivider"
            visible: chips.inline
            anchors.verticalCenter: parent.verticalCenter
            width: 1; height: 22
            color: AppColors.dark ? Qt.rgba(1, 1, 1, 0.12) : AppColors.withOpacity("#16140F", 0.12)
        }
        Item { visible: chips.inline; width: 10; height: 1 }
    }
}
