import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// Test scores, the spread of answers, score by type, time per practice kind
// and the question tracker.
Column {
    id: tab
    property var report: ({})
    property bool wide: false
    spacing: 12
    function colourOf(key) { return key === "unattempted" ? (AppTheme.dark ? "#64748B" : "#94A3B8") : AppColors[key] }

    ProgressSectionCard {
        width: tab.width
        title: "Score Overview"; trailing: tab.report.scoreAttempts || ""
        ProgressRingRow { items: tab.report.scoreRings || [] }
    }
    ProgressPair {
        wide: tab.wide
        first: ProgressSectionCard {
            title: "Test Series Performance"; trailing: tab.report.questions || ""
            ProgressSectionEmpty {
                objectName: "progressDonutEmpty"
                visible: (tab.report.slices || []).length === 0
                height: visible ? 90 : 0
                message: "No attempts recorded yet."
            }
            Column {
                visible: (tab.report.slices || []).length > 0
                width: parent.width
                spacing: 14
                PerformanceDonut {
                    objectName: "progressDonut"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 168; height: 168
                    slices: (tab.report.slices || []).map(s => ({ count: s.count, color: tab.colourOf(s.color) }))
                    Column {
                        anchors.centerIn: parent
                        Text {
                            objectName: "progressDonutValue"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: tab.report.correctShare || ""
                            font.pixelSize: 22; font.weight: Font.Black
                            color: AppColors.textPrimary
                        }
                        Text { anchors.horizontalCenter: parent.horizontalCenter; text: "correct"; font.pixelSize: 11; color: AppColors.textTertiary }
                    }
                }
                Flow {
                    width: parent.width
                    spacing: 16
                    Repeater {
                        model: tab.report.slices || []
                        Row {
                            required property var modelData
                            spacing: 6
                            Rectangle { width: 12; height: 12; radius: 4; color: tab.colourOf(modelData.color); anchors.verticalCenter: parent.verticalCenter }
                            Text { text: modelData.legend; font.pixelSize: 11; font.weight: Font.DemiBold; color: AppColors.textSecondary }
                        }
                    }
                }
            }
        }
        second: ProgressSectionCard {
            title: "Score by Test Type"; trailing: "total score"
            ProgressSectionEmpty {
                visible: (tab.report.byType || []).length === 0
                height: visible ? 90 : 0
                message: "No tests attempted yet."
            }
            TypeScoreBarChart {
                id: chart
                objectName: "progressTypeChart"
                visible: (tab.report.byType || []).length > 0
                width: parent.width
                height: visible ? implicitHeight : 0
                stats: tab.report.byType || []
                positiveColor: AppColors.accentBlue
                negativeColor: AppColors.accentRed
                zeroLineColor: AppColors.textTertiary
                gridColor: AppColors.divider
                valueTitleColor: AppColors.textTertiary
                labelColor: AppColors.textSecondary
                property int hovered: -1
                HoverHandler { id: hover; onPointChanged: chart.hovered = chart.barAt(point.position.x, point.position.y) }
                TapHandler { onTapped: (p) => chart.hovered = chart.barAt(p.position.x, p.position.y) }
                Rectangle {
                    readonly property var stat: chart.hovered >= 0 && (hover.hovered || true) ? chart.stats[chart.hovered] : null
                    readonly property point anchorAt: chart.barAnchor(chart.hovered)
                    visible: !!stat && hover.hovered
                    width: Math.min(120, tip.implicitWidth) + 32; height: tip.implicitHeight + 16
                    radius: 8
                    color: AppTheme.dark ? "#1E2638" : "#1A1A1A"
                    border.width: AppTheme.dark ? 1 : 0; border.color: Qt.rgba(1, 1, 1, 0.2)
                    x: Math.max(0, Math.min(chart.width - width, anchorAt.x - width / 2))
                    y: anchorAt.y - height - 16 >= 0 ? anchorAt.y - height - 16 : anchorAt.y + 16
                    Column {
                        id: tip
                        anchors.centerIn: parent
                        width: Math.min(120, Math.max(t1.implicitWidth, t2.implicitWidth))
                        Text { id: t1; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: parent.parent.stat ? parent.parent.stat.tip : ""; font.pixelSize: 12; font.bold: true; color: "white" }
                        Text { id: t2; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: parent.parent.stat ? parent.parent.stat.detail : ""; font.pixelSize: 11; color: Qt.rgba(1, 1, 1, 0.7) }
                    }
                }
            }
        }
    }
    ProgressSectionCard {
        width: tab.width
        title: "Time Spent"; trailing: tab.report.timeSpent || ""
        ProgressSectionEmpty {
            visible: (tab.report.timeBars || []).length === 0
            height: visible ? 70 : 0
            message: "No practice time recorded yet."
        }
        Column {
            width: parent.width
            spacing: 12
            Repeater {
                model: tab.report.timeBars || []
                Column {
                    required property var modelData
                    width: parent.width
                    readonly property color tint: AppColors[modelData.color]
                    Item {
                        width: parent.width; height: kind.implicitHeight
                        Text { id: kind; width: parent.width - spent.implicitWidth - 8; elide: Text.ElideRight; text: modelData.label; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                        Text { id: spent; anchors.right: parent.right; text: modelData.time; font.pixelSize: 12; font.weight: Font.DemiBold; color: parent.parent.tint }
                    }
                    Item { width: 1; height: 6 }
                    Rectangle {
                        width: parent.width; height: 6; radius: 3; color: AppColors.progressBg
                        Rectangle { width: parent.width * modelData.fill; height: 6; radius: 3; color: parent.parent.tint }
                    }
                    Item { width: 1; height: 4 }
                    Text { text: modelData.caption; font.pixelSize: 11; color: AppColors.textTertiary }
                }
            }
        }
    }
    ProgressSectionCard {
        width: tab.width
        title: "Question Tracker"
        Row {
            width: parent.width
            Repeater {
                model: tab.report.metrics || []
                Column {
                    required property var modelData
                    width: parent.width / 4
                    spacing: 2
                    Text {
                        objectName: "progressMetricValue"
                        width: parent.width; horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit; minimumPixelSize: 10
                        text: modelData.value; font.pixelSize: 18; font.bold: true; color: AppColors[modelData.color]
                    }
                    Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: modelData.label; font.pixelSize: 11; color: AppColors.textSecondary }
                }
            }
        }
    }
}
