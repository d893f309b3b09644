import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// The compact menu opened 6 px below the tapped control.
T.Popup {
    id: menu
    objectName: "zvOptionsMenu"
    property Item anchor
    property var entries: []     // [{icon, title, subtitle, value}]
    property var chosenCallback
    property var _value

    readonly property point _origin: anchor ? anchor.mapToItem(parent, 0, 0) : Qt.point(0, 0)
    parent: T.Overlay.overlay
    modal: false
    closePolicy: T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape
    width: Math.max(280, Math.min(320, parent ? parent.width - 16 : 320))
    height: col.implicitHeight + 16
    padding: 8
    x: Math.max(8, Math.min(_origin.x, (parent ? parent.width : 400) - width - 8))
    y: _origin.y + (anchor ? anchor.height : 0) + 6

    background: Rectangle {
        radius: 16
        color: AppColors.containerColor
        border.width: 1; border.color: AppColors.borderLight
    }
    contentItem: Column {
        id: col
        Repeater {
            model: menu.entries
            delegate: T.AbstractButton {
                id: item
                objectName: "zvOptionsMenuItem"
                required property var modelData
                width: col.width; implicitHeight: 56
                Accessible.role: Accessible.MenuItem
                Accessible.name: modelData.title
                onClicked: { menu._value = modelData.value; menu.close() }
                background: Rectangle { radius: 10; color: item.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent" }
                contentItem: RowLayout {
                    spacing: 0
                    Item { implicitWidth: 14 }
                    Text { text: item.modelData.icon; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.dark ? "#FFD400" : "#8A6420" }
                    Item { implicitWidth: 12 }
                    Column {
                        Layout.fillWidth: true; spacing: 1
                        Text { width: parent.width; text: item.modelData.title; elide: Text.ElideRight; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: AppColors.textPrimary }
                        Text { width: parent.width; text: item.modelData.subtitle; elide: Text.ElideRight; maximumLineCount: 1; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.dark ? "#B4B2A9" : "#8A857B" }
                    }
                    Item { implicitWidth: 14 }
                }
            }
        }
    }
    onClosed: {
        const chosen = chosenCallback, value = _value
        destroy()
        if (typeof chosen === "function") chosen(value)
    }
}
