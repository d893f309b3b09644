import QtQuick
import QtQuick.Templates as T
import Zolvani

// The sheet of a download's actions; a tap closes it, then the row acts on
// the chosen value.
Column {
    id: menuBody
    property var menu: ({})
    width: parent ? parent.width : 360
    spacing: 0
    ZvSheetHeader { title: menuBody.menu.title || ""; subtitle: menuBody.menu.subtitle || ""; showClose: true }
    Item { width: 1; height: 8 }
    Repeater {
        model: menuBody.menu.items || []
        delegate: T.AbstractButton {
            id: item
            required property var modelData
            objectName: "downloadMenu_" + modelData.value
            width: menuBody.width
            height: 52
            focusPolicy: Qt.StrongFocus
            TapKeys.onTapped: clicked()
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            onClicked: { const s = ZvKit.sheetOf(menuBody); if (s) s.done(modelData.value) }
            background: Rectangle { radius: 12; color: item.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent" }
            ZvFocusRing { cornerRadius: 12 }
            readonly property color tint: modelData.destructive ? (AppColors.dark ? "#E5484D" : "#C2272D") : AppColors.textPrimary
            Row {
                anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
                spacing: 14
                Text { text: item.modelData.icon; font.family: "Material Icons Round"; font.pixelSize: 21; color: item.tint }
                Text { text: item.modelData.label; textFormat: Text.PlainText; font.pixelSize: 14.5 * AppTheme.textScale; font.weight: Font.DemiBold; color: item.tint
                       anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }
}
