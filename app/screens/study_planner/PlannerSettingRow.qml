import QtQuick
import Zolvani

// One line of the settings card: icon tile, title over subtitle, a control.
Item {
    id: row
    property string icon
    property bool outlined: false
    property string family
    property string title
    property string subtitle
    property Item trailing
    height: 68
    onTrailingChanged: if (trailing) { trailing.parent = slot; trailing.anchors.verticalCenter = slot.verticalCenter; trailing.anchors.right = slot.right }
    PlannerIconTile { x: 16; anchors.verticalCenter: parent.verticalCenter; icon: row.icon; outlined: row.outlined; family: row.family }
    Column {
        x: 68; anchors.verticalCenter: parent.verticalCenter
        width: slot.x - x - 8
        Text { width: parent.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: row.title; font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; color: AppColors.textPrimary }
        Text { width: parent.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: row.subtitle; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
    }
    Item {
        id: slot
        anchors.right: parent.right; anchors.rightMargin: 16
        height: parent.height
        width: row.trailing ? row.trailing.width : 0
    }
}
