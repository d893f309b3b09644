import QtQuick
import QtQuick.Templates as T
import Zolvani

// One period of the report: its dates, its totals, its share by module and
// its charts over time; a period without attempts says so instead.
Column {
    id: view
    property var period: ({})
    property bool wide: false
    signal sliceChosen(int index)
    readonly property bool empty: period.empty !== false

    Rectangle {
        id: dates
        anchors.horizontalCenter: parent.horizontalCenter
        width: dateRow.implicitWidth + 28
        height: 32
        radius: 16
        color: WorkoutColors.surface2
        Row {
            id: dateRow
            anchors.centerIn: parent
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "calendar_today"
                font.family: "Material Icons Round"; font.pixelSize: 14
                color: AppColors.textSecondary
            }
            Text {
                objectName: "performanceDateRange"
                anchors.verticalCenter: parent.verticalCenter
                text: view.period.dateRange || ""
                font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
        }
    }

    WorkoutMessage {
        objectName: "performanceNoAttempts"
        width: view.width
        visible: view.empty
        text: "No attempts in this period yet"
        icon: "insights"
    }

    Column {
        width: view.width
        visible: !view.empty

        WorkoutSectionTitle { width: parent.width; title: "Summary" }
        WorkoutCard {
            width: parent.width
            height: stats.implicitHeight + 2 * insets
            Grid {
                id: stats
                width: parent.width
                columns: 3
                Repeater {
                    model: view.period.stats || []
                    Item {
                        required property var modelData
                        required property int index
                        width: stats.width / 3
                        height: figure.implicitHeight + 8 + (index >= 3 ? 9 : 0)
                        Rectangle { width: parent.width; height: 1; color: AppColors.borderLight; visible: index === 3 || index === 4 || index === 5 }
                        Column {
                            id: figure
                            y: index >= 3 ? 9 : 0
                            width: parent.width
                            Text {
                                objectName: "performanceSummaryValue"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: modelData.value
                                textFormat: Text.PlainText
                                font.family: "Poppins"; font.pixelSize: 18 * AppTheme.textScale; font.weight: Font.ExtraBold
                                color: modelData.tone === "green" ? WorkoutColors.green
                                     : modelData.tone === "red" ? WorkoutColors.red
                                     : modelData.tone === "secondary" ? AppColors.textSecondary : AppColors.textPrimary
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: modelData.caption
                                textFormat: Text.PlainText
                                font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.Medium
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }
            }
        }

        WorkoutSectionTitle {
            width: parent.width
            title: "By module"
            subtitle: view.wide ? "Click a slice for its details" : "Tap a slice for its details"
        }
        WorkoutCard {
            objectName: "performanceModules"
            width: parent.width
            insets: (view.period.slices || []).length ? 16 : 14
            height: modules.implicitHeight + 2 * insets
            Column {
                id: modules
                width: parent.width
                spacing: 16
                WorkoutMessage {
                    width: parent.width
                    visible: !(view.period.slices || []).length
                    text: "No stats available"
                    icon: "pie_chart_outline"
                }
                PerformancePieItem {
                    id: pie
                    objectName: "performancePie"
                    width: parent.width
                    height: 220
                    visible: (view.period.slices || []).length > 0
                    slices: view.period.slices || []
                    gapColor: AppColors.card
                    onSliceTapped: (index) => view.sliceChosen(index)
                }
                Flow {
                    id: legend
                    width: parent.width
                    // Rows 8 apart; each entry keeps 4 more to its right, so
                    // entries stand 12 apart.
                    spacing: 8
                    visible: pie.visible
                    Repeater {
                        model: view.period.slices || []
                        T.AbstractButton {
                            id: entry
                            required property var modelData
                            required property int index
                            objectName: "performanceLegendEntry"
                            focusPolicy: Qt.StrongFocus
                            implicitWidth: entryRow.implicitWidth + 8
                            implicitHeight: entryRow.implicitHeight + 4
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData.label + ", " + modelData.title
                            TapKeys.onTapped: view.sliceChosen(index)
                            onClicked: view.sliceChosen(index)
                            ZvFocusRing { cornerRadius: 4 }
                            Row {
                                id: entryRow
                                x: 2; y: 2
                                spacing: 6
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 10; height: 10; radius: 3
                                    color: entry.modelData.color
                                }
                                Text {
                                    objectName: "performanceLegendLabel"
                                    // Module names come from the service: shown as written, never as markup.
                                    textFormat: Text.PlainText
                                    text: entry.modelData.label
                                    font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.Medium
                                    color: AppColors.textPrimary
                                }
                            }
                        }
                    }
                }
            }
        }

        WorkoutSectionTitle { width: parent.width; title: "Over time" }
        // Narrow: one card, the charts one under another with rules between.
        // Wide: two to a row, each in its own card.
        WorkoutCard {
            width: parent.width
            visible: !view.wide
            height: narrowCharts.implicitHeight + 2 * insets
            Column {
                id: narrowCharts
                width: parent.width
                Repeater {
                    model: view.wide ? [] : (view.period.charts || [])
                    PerformanceChartCard {
                        required property var modelData
                        required property int index
                        width: narrowCharts.width
                        entry: modelData
                        showDivider: index < 3
                    }
                }
            }
        }
        Column {
            width: parent.width
            visible: view.wide
            spacing: 12
            Repeater {
                model: view.wide ? 2 : 0
                DesktopColumnsRow {
                    id: chartRow
                    required property int index
                    width: parent.width
                    count: 2
                    equalHeight: true
                    Repeater {
                        model: (view.period.charts || []).slice(chartRow.index * 2, chartRow.index * 2 + 2)
                        WorkoutCard {
                            required property var modelData
                            insets: 16
                            height: card.implicitHeight + 6 + 16
                            PerformanceChartCard {
                                id: card
                                y: -10
                                width: parent.width
                                entry: modelData
                                showDivider: false
                            }
                        }
                    }
                }
            }
        }
    }
}
