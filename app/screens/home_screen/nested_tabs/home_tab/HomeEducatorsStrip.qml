import QtQuick
import Zolvani

// "Our Educators": one card per educator that has a name; nothing otherwise.
Column {
    id: root
    property var educators: []
    readonly property var named: educators.filter(e => e.name && e.name.trim() !== "")
    objectName: "ourEducators"
    spacing: 8
    height: named.length > 0 ? implicitHeight : 0
    visible: named.length > 0

    Text {
        x: 16
        text: "Our Educators"
        font.family: "Poppins"; font.pixelSize: 16; font.bold: true
        color: AppColors.textPrimary
    }
    ListView {
        x: 16
        width: root.width - 16
        height: 96
        orientation: ListView.Horizontal
        spacing: 12
        clip: true
        model: root.named
        delegate: Rectangle {
            required property var modelData
            width: 140; height: 96; radius: 16
            color: AppColors.containerColor
            Column {
                anchors { fill: parent; margins: 12 }
                spacing: 4
                ZvAvatar { name: modelData.name; size: 40 }
                Text { width: parent.width; text: modelData.name; elide: Text.ElideRight; font.family: "Poppins"; font.pixelSize: 13; font.bold: true; color: AppColors.textPrimary }
            }
        }
    }
}
