import QtQuick
import Zolvani

// A donut legend entry: a rounded square in the slice's colour and its label.
Row {
    property var entry: ({})
    spacing: 6
    Rectangle {
        width: 12; height: 12; radius: 4
        anchors.verticalCenter: parent.verticalCenter
        color: entry.color === "unattempted" ? (AppTheme.dark ? "#64748B" : "#94A3B8") : AppColors[entry.color]
    }
    Text { textFormat: Text.PlainText; text: entry.legend || ""; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.DemiBold; color: AppColors.textSecondary }
}
