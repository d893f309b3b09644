import QtQuick
import Zolvani

// Figures side by side in equal cells, a thin line between neighbours.
Row {
    id: row
    property var stats: []
    Repeater {
        model: row.stats
        Row {
            required property var modelData
            required property int index
            width: row.width / Math.max(1, row.stats.length)
            Rectangle { visible: index > 0; width: 20; height: figure.height; color: "transparent"
                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 1; height: parent.height; color: AppColors.borderLight } }
            Column {
                id: figure
                width: parent.width - (index > 0 ? 20 : 0)
                spacing: 2
                Accessible.name: modelData.label + " " + modelData.value + (modelData.unit || "")
                Text {
                    width: parent.width; elide: Text.ElideRight
                    maximumLineCount: modelData.lines || 1
                    wrapMode: Text.Wrap
                    textFormat: Text.StyledText
                    text: modelData.value + (modelData.unit ? "<font size='1' color='" + AppColors.textSecondary + "'>" + modelData.unit + "</font>" : "")
                    color: AppColors.textPrimary; font.family: "Poppins"; font.pixelSize: 17 * AppTheme.textScale; font.weight: Font.ExtraBold
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width; wrapMode: Text.Wrap; maximumLineCount: 2
                    text: modelData.label; color: AppColors.textSecondary; font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.Medium
                }
            }
        }
    }
}
