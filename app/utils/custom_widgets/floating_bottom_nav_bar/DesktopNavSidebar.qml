import QtQuick
import Zolvani

// The left navigation of wide windows: 84 px with labels under the icons, or
// 232 px with the product name and labels beside the icons.
Rectangle {
    id: bar
    objectName: "desktopNavSidebar"
    property bool extended: false
    property var items: []
    property int currentId: 0
    signal selected(int id)
    color: bar.AppColors.surface

    Rectangle {
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: 1
        color: bar.AppColors.divider
    }

    Text {
        id: mark
        objectName: "sidebarMark"
        visible: bar.extended
        x: 20; y: 20
        text: "Zolvani"
        color: bar.AppColors.textPrimary
        font.pixelSize: 20
        font.weight: Font.DemiBold
    }

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: bar.extended ? 72 : 20 }
        anchors.leftMargin: 8; anchors.rightMargin: 9
        spacing: 4
        Repeater {
            model: bar.items
            delegate: Rectangle {
                required property var modelData
                readonly property bool current: modelData.id === bar.currentId
                objectName: "sidebarEntry" + modelData.id
                width: parent.width
                height: bar.extended ? 44 : 64
                radius: 12
                color: current ? bar.AppColors.chipBg : "transparent"
                Accessible.name: modelData.semanticLabel || modelData.label

                NavIcon {
                    id: icon
                    entry: parent.modelData
                    current: parent.current
                    x: bar.extended ? 12 : (parent.width - width) / 2
                    y: bar.extended ? (parent.height - height) / 2 : 10
                }
                Text {
                    text: parent.modelData.label + (parent.modelData.badge || "")
                    color: parent.current ? bar.AppColors.textPrimary : bar.AppColors.textSecondary
                    font.pixelSize: bar.extended ? 14 : 11
                    font.weight: parent.current ? Font.DemiBold : Font.Normal
                    elide: Text.ElideRight
                    x: bar.extended ? icon.x + icon.width + 12 : (parent.width - width) / 2
                    width: Math.min(implicitWidth, bar.extended ? parent.width - x - 8 : parent.width - 4)
                    y: bar.extended ? (parent.height - height) / 2 : icon.y + icon.height + 4
                }
                TapHandler { onTapped: bar.selected(parent.modelData.id) }
            }
        }
    }
}
