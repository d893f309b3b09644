import QtQuick
import Zolvani

// One practice kind of the "Time Spent" card: its name and time, a bar of
// its share of the longest time, and its attempts.
Column {
    id: bar
    property var entry: ({})
    readonly property color tint: AppColors[entry.color || "accentBlue"]
    Item {
        width: parent.width; height: kind.implicitHeight
        Text { id: kind; objectName: "progressTimeBarLabel"; width: parent.width - spent.implicitWidth - 8; elide: Text.ElideRight; maximumLineCount: 1; textFormat: Text.PlainText; text: bar.entry.label || ""; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.DemiBold; color: AppColors.textPrimary }
        Text { id: spent; anchors.right: parent.right; textFormat: Text.PlainText; text: bar.entry.time || ""; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.DemiBold; color: bar.tint }
    }
    Item { width: 1; height: 6 }
    Rectangle {
        width: parent.width; height: 6; radius: 3; color: AppColors.progressBg
        Rectangle { width: parent.width * (bar.entry.fill || 0); height: 6; radius: 3; color: bar.tint }
    }
    Item { width: 1; height: 4 }
    Text { width: parent.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: bar.entry.caption || ""; font.pixelSize: 11 * AppTheme.textScale; color: AppColors.textTertiary }
}
