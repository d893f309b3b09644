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
    // The outer page's scroller, so the time bars make only the rows in sight.
    property Flickable viewport: null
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
                height: visible ? Math.max(90, implicitHeight) : 0
                message: "No attempts recorded yet."
            }
            Column {
                visible: (tab.report.slices || []).length > 0
                width: parent.width
                spacing: 14
                PerformanceDonut {
                    id: donut
                    objectName: "progressDonut"
                    onSlicesChanged: donutGrowth.replay()
                    ProgressGrowth { id: donutGrowth; chart: donut }
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 168; height: 168
                    slices: (tab.report.slices || []).map(s => ({ count: s.count, color: tab.colourOf(s.color) }))
                    // In the hole at any text scale: shrunk, never spilling.
                    Column {
                        anchors.centerIn: parent
                        width: 0.56 * donut.height - 12
                        Text {
                            objectName: "progressDonutValue"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            fontSizeMode: Text.HorizontalFit; minimumPixelSize: 10
                            text: tab.report.correctShare || ""
                            font.pixelSize: 22 * AppTheme.textScale; font.weight: Font.Black
                            color: AppColors.textPrimary
                        }
                        Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8; text: "correct"; font.pixelSize: 11 * AppTheme.textScale; color: AppColors.textTertiary }
                    }
                }
                // The entries wrap onto further lines, each line centred,
                // 16 apart within a line and 8 between lines.
                Column {
                    id: legend
                    objectName: "progressDonutLegend"
                    width: parent.width
                    spacing: 8
                    readonly property var entries: tab.report.slices || []
                    // Entry indexes by line, from the entries' own widths.
                    property var lines: []
                    function wrap() {
                        const out = []
                        let line = [], used = 0
                        for (let i = 0; i < measured.count; ++i) {
                            const item = measured.itemAt(i)
                            const w = item ? item.implicitWidth : 0
                            if (line.length > 0 && used + 16 + w > width) { out.push(line); line = []; used = 0 }
                            used += (line.length > 0 ? 16 : 0) + w
                            line.push(i)
                        }
                        if (line.length > 0) out.push(line)
                        lines = out
                    }
                    onWidthChanged: wrap()
                    Row {
                        visible: false
                        onImplicitWidthChanged: legend.wrap()
                        Repeater {
                            id: measured
                            model: legend.entries
                            onCountChanged: legend.wrap()
                            LegendDotRow { required property var modelData; entry: modelData }
                        }
                    }
                    Repeater {
                        model: legend.lines
                        Row {
                            objectName: "progressDonutLegendLine"
                            required property var modelData
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 16
                            Repeater {
                                model: parent.modelData
                                LegendDotRow { required property int modelData; entry: legend.entries[modelData] || ({}) }
                            }
                        }
                    }
                }
            }
        }
        second: ProgressSectionCard {
            title: "Score by Test Type"; trailing: "total score"
            ProgressSectionEmpty {
                visible: (tab.report.byType || []).length === 0
                height: visible ? Math.max(90, implicitHeight) : 0
                message: "No tests attempted yet."
            }
            TypeScoreBarChart {
                id: chart
                objectName: "progressTypeChart"
                visible: (tab.report.byType || []).length > 0
                width: parent.width
                height: visible ? implicitHeight : 0
                stats: tab.report.byType || []
                textScale: AppTheme.textScale
                positiveColor: AppColors.accentBlue
                negativeColor: AppColors.accentRed
                zeroLineColor: AppColors.textTertiary
                gridColor: AppColors.divider
                valueTitleColor: AppColors.textTertiary
                labelColor: AppColors.textSecondary
                // The bar whose tooltip shows: under the pointer, the last one
                // tapped, or the one reached by the arrow keys.
                property int hovered: -1
                activeFocusOnTab: true
                readonly property bool visualFocus: activeFocus
                Keys.onLeftPressed: chart.hovered = chart.hovered <= 0 ? 0 : chart.hovered - 1
                Keys.onRightPressed: chart.hovered = Math.min(chart.stats.length - 1, chart.hovered + 1)
                Keys.onEscapePressed: (event) => { event.accepted = chart.hovered >= 0; chart.hovered = -1 }
                onActiveFocusChanged: if (!activeFocus) chart.hovered = -1
                onStatsChanged: { chart.hovered = -1; chartGrowth.replay() }
                ProgressGrowth { id: chartGrowth; chart: chart }
                HoverHandler {
                    id: hover
                    // Only a pointer that moves picks a bar: a resting one
                    // is told again of its place as the page lays out, and
                    // must not take the bar back from the arrow keys.
                    property point last: Qt.point(-1, -1)
                    onPointChanged: {
                        if (!hovered || point.position === last) return
                        last = point.position
                        chart.hovered = chart.barAt(point.position.x, point.position.y)
                    }
                    onHoveredChanged: if (!hovered) chart.hovered = -1
                }
                TapHandler { onTapped: (p) => chart.hovered = chart.barAt(p.position.x, p.position.y) }
                ZvFocusRing { cornerRadius: 8 }
                Rectangle {
                    objectName: "progressTypeTip"
                    readonly property var stat: chart.hovered >= 0 && chart.hovered < chart.stats.length ? chart.stats[chart.hovered] : null
                    readonly property point anchorAt: chart.barAnchor(chart.hovered)
                    visible: !!stat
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
                        Text { id: t1; objectName: "progressTypeTipTitle"; textFormat: Text.PlainText; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: parent.parent.stat ? parent.parent.stat.tip : ""; font.pixelSize: 12 * AppTheme.textScale; font.bold: true; color: "white" }
                        Text { id: t2; objectName: "progressTypeTipDetail"; textFormat: Text.PlainText; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; text: parent.parent.stat ? parent.parent.stat.detail : ""; font.pixelSize: 11 * AppTheme.textScale; color: Qt.rgba(1, 1, 1, 0.7) }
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
            height: visible ? Math.max(70, implicitHeight) : 0
            message: "No practice time recorded yet."
        }
        // Rows of one height, made only while they are within the page's
        // view: a report may list any number of practice kinds.
        ZvLazyRows {
            id: timeBars
            objectName: "progressTimeBars"
            width: parent.width
            viewport: tab.viewport
            rowHeight: Math.ceil(rowProbe.implicitHeight)
            spacing: 12
            model: tab.report.timeBars || []
            ProgressTimeBar { id: rowProbe; visible: false; width: timeBars.width; entry: ({}) }
            delegate: ProgressTimeBar {
                required property var modelData
                width: timeBars.width
                height: timeBars.rowHeight
                entry: modelData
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
                        text: modelData.value; font.pixelSize: 18 * AppTheme.textScale; font.bold: true; color: AppColors[modelData.color]
                        textFormat: Text.PlainText
                    }
                    Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: modelData.label; textFormat: Text.PlainText; font.pixelSize: 11 * AppTheme.textScale; color: AppColors.textSecondary }
                }
            }
        }
    }
}
