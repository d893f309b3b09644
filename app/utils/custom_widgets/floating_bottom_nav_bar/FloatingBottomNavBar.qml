import QtQuick
import Zolvani

// The navigation of narrow windows: a floating pill with the courses entry
// as a raised round button in the middle.
Item {
    id: bar
    objectName: "floatingBottomNavBar"
    property var items: []
    property int currentId: 0
    signal selected(int id)
    height: 92
    layer.enabled: true

    Rectangle {
        id: pill
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
        height: 64
        radius: 32
        color: bar.AppColors.card
        border.color: bar.AppColors.divider

        Row {
            anchors.fill: parent
            Repeater {
                model: bar.items
                delegate: Item {
                    required property var modelData
                    readonly property bool current: modelData.id === bar.currentId
                    objectName: "barEntry" + modelData.id
                    width: pill.width / Math.max(1, bar.items.length)
                    height: pill.height
                    Accessible.name: modelData.semanticLabel || modelData.label

                    Rectangle {
                        visible: parent.modelData.isRaised
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: -22
                        width: 56; height: 56; radius: 28
                        color: "#FFD400"
                        border.color: bar.AppColors.surface; border.width: 4
                    }
                    NavIcon {
                        id: icon
                        entry: parent.modelData
                        current: parent.current
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: parent.modelData.isRaised ? -6 : 10
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 40
                        width: Math.min(implicitWidth, parent.width - 4)
                        elide: Text.ElideRight
                        text: parent.modelData.label + (parent.modelData.badge || "")
                        color: parent.current ? bar.AppColors.textPrimary : bar.AppColors.textSecondary
                        font.pixelSize: 10
                        font.weight: parent.current ? Font.DemiBold : Font.Normal
                    }
                    TapHandler { onTapped: bar.selected(parent.modelData.id) }
                }
            }
        }
    }
}
