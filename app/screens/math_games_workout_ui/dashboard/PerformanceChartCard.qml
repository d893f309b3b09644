import QtQuick
import Zolvani

// A chart under its title, or the chart's message when its series is empty.
Column {
    id: card
    property var entry: ({})
    property bool showDivider: true
    spacing: 10
    bottomPadding: showDivider ? 10 : 0
    Text {
        width: card.width
        text: card.entry.title || ""
        textFormat: Text.PlainText
        font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale; font.weight: Font.Bold
        color: AppColors.textPrimary
    }
    Item {
        width: card.width
        height: 200
        PerformanceChartItem {
            objectName: "performanceChart"
            anchors.fill: parent
            Accessible.role: Accessible.Chart
            Accessible.name: card.entry.title || ""
            visible: !card.entry.empty
            chart: card.entry.chart
            labelColor: AppColors.textSecondary
            gridColor: AppColors.borderLight
            dark: AppColors.dark
        }
        Text {
            objectName: "performanceChartEmpty"
            anchors.centerIn: parent
            visible: !!card.entry.empty
            text: card.entry.emptyText || ""
            textFormat: Text.PlainText
            font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale
            color: AppColors.textSecondary
        }
    }
    Rectangle { width: card.width; height: 1; color: AppColors.borderLight; visible: card.showDivider }
}
