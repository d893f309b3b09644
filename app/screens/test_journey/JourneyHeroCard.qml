import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The top card of a journey: the headline average, the comparisons switched
// on, the rank mark, the score or accuracy switch, the chart with its key and
// tooltip, and the averages by type of paper.
Rectangle {
    id: card
    objectName: "journeyHeroCard"
    property JourneyPageState journey
    readonly property bool dark: AppColors.dark
    readonly property var hero: journey ? journey.hero : ({})
    readonly property color strongInk: dark ? "#F7F3EA" : "#16151A"
    readonly property color faint: dark ? "#A29C90" : "#7C766C"
    radius: 22
    border.width: 1
    border.color: dark ? "#2E2A20" : "#ECEAE5"
    gradient: Gradient {
        orientation: Gradient.Vertical
        GradientStop { position: 0; color: card.dark ? "#3A2A1A" : "#FFFFFF" }
        GradientStop { position: 0.55; color: card.dark ? "#1F1813" : "#FFFFFF" }
        GradientStop { position: 1; color: card.dark ? "#151214" : "#FFFFFF" }
    }
    implicitHeight: content.implicitHeight + 38

    Column {
        id: content
        x: 16; y: 22
        width: card.width - 32
        spacing: 0

        Item {
            id: topRow
            width: parent.width
            readonly property Item mark: card.hero.seal ? seal : card.hero.badge ? badge : null
            // At a large text size the mark moves under the figures rather
            // than squeezing them.
            readonly property bool markBeside: !mark || mark.width + 8 <= (width - 8) * 0.45
            height: markBeside ? Math.max(figures.implicitHeight, mark ? mark.height + (mark === badge ? 4 : 0) : 0)
                               : figures.implicitHeight + 6 + mark.height
            Column {
                id: figures
                x: 4
                width: parent.width - 8 - (topRow.mark && topRow.markBeside ? topRow.mark.width + 8 : 0)
                Text { textFormat: Text.PlainText; width: parent.width; elide: Text.ElideRight; text: card.hero.caption || ""; color: card.faint; font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale }
                Item { width: 1; height: 4 }
                Row {
                    objectName: "journeyHeadline"
                    width: parent.width
                    // The figure and its unit shrink alike to the card, never past it.
                    readonly property real share: {
                        const natural = figureMetrics.advanceWidth + unitMetrics.advanceWidth
                        return natural > 0 ? Math.min(1, width / natural) : 1
                    }
                    TextMetrics { id: figureMetrics; text: headFigure.text; font.family: "Poppins"; font.pixelSize: 46 * AppTheme.textScale; font.weight: Font.DemiBold; font.letterSpacing: -0.5 }
                    TextMetrics { id: unitMetrics; text: headUnit.text; font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale }
                    Text {
                        id: headFigure
                        textFormat: Text.PlainText
                        text: card.hero.figure || ""; color: card.strongInk
                        font.family: "Poppins"; font.pixelSize: Math.max(1, Math.floor(46 * AppTheme.textScale * parent.share)); font.weight: Font.DemiBold; font.letterSpacing: -0.5
                        lineHeight: 1.1
                    }
                    Text {
                        id: headUnit
                        textFormat: Text.PlainText
                        anchors.baseline: headFigure.baseline
                        text: card.hero.unit || ""; color: card.faint
                        font.family: "Poppins"; font.pixelSize: Math.max(1, Math.floor(16 * AppTheme.textScale * parent.share))
                    }
                }
                Repeater {
                    model: card.hero.compares || []
                    Text {
                        required property var modelData
                        width: figures.width; wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                        topPadding: 2
                        textFormat: Text.StyledText
                        font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; color: card.faint
                        text: modelData.label + "<b><font color='" + card.strongInk + "'>" + modelData.value + "</font>"
                              + "&nbsp;&nbsp;<font color='" + (modelData.ahead ? (card.dark ? "#4ADE80" : "#2E8B57")
                                                                               : (card.dark ? "#E0784A" : "#A8381F"))
                              + "'>" + modelData.delta + "</font></b>"
                    }
                }
            }
            Rectangle {
                id: badge
                objectName: "journeyTopBadge"
                readonly property var mark: card.hero.badge || ({})
                visible: !!card.hero.badge
                anchors.right: parent.right; anchors.rightMargin: 4
                y: topRow.markBeside ? 4 : figures.implicitHeight + 6
                // Too wide for the card, the label's text shrinks to it.
                readonly property real share: labelMetrics.advanceWidth > 0
                    ? Math.max(0, Math.min(1, (parent.width - 8 - 19 - rosette.implicitWidth - 5) / labelMetrics.advanceWidth)) : 1
                width: Math.min(rosette.implicitWidth + 5 + badgeLabel.implicitWidth + 19, parent.width - 8)
                height: badgeRow.implicitHeight + 10
                radius: 99
                color: mark.fill || "transparent"
                border.width: activeFocus ? 2 : 1
                border.color: mark.border || "transparent"
                activeFocusOnTab: true
                function showTip() { C.ToolTip.show(mark.tooltip || "", 3000) }
                TapKeys.space: true
                TapKeys.onTapped: showTip()
                TapHandler { onTapped: badge.showTip() }
                Accessible.role: Accessible.Button
                Accessible.name: mark.label || ""
                Row {
                    id: badgeRow
                    x: 8; y: 5
                    spacing: 5
                    Text {
                        id: rosette
                        text: "workspace_premium"
                        font.family: "Material Icons Round"; font.pixelSize: 16 * AppTheme.textScale
                        color: badge.mark.foreground || "black"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        id: badgeLabel
                        textFormat: Text.PlainText
                        TextMetrics { id: labelMetrics; text: badge.mark.label || ""; font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.DemiBold }
                        anchors.verticalCenter: parent.verticalCenter
                        text: badge.mark.label || ""; font.family: "Poppins"; font.pixelSize: Math.max(1, Math.floor(12 * AppTheme.textScale * badge.share)); font.weight: Font.DemiBold
                        color: badge.mark.foreground || "black"
                    }
                }
            }
            JourneyRankSeal {
                id: seal
                visible: !!card.hero.seal
                mark: card.hero.seal || ({})
                s: card.Window.width >= 640 ? 1.08 : 1.0
                anchors.right: parent.right; anchors.rightMargin: 4
                y: topRow.markBeside ? 0 : figures.implicitHeight + 6
                // Drawn higher than its place; the row keeps its height.
                transform: Translate { y: -10 }
            }
        }
        Item { width: 1; height: 14 }
        JourneySegmented {
            objectName: "journeyMetricSwitch"
            anchors.right: parent.right
            maxWidth: parent.width
            options: [{ value: 0, label: "Score" }, { value: 1, label: "Accuracy" }]
            value: card.journey ? card.journey.metric : 0
            onChanged: (value) => card.journey.setMetric(value)
        }
        Flow {
            id: chartKey
            objectName: "journeyChartKey"
            visible: card.journey !== null && card.journey.chartKey.length > 0
            width: parent.width - 4
            topPadding: 8
            layoutDirection: Qt.RightToLeft
            Repeater {
                // Laid out from the right: the entries in reverse keep their order.
                model: card.journey ? card.journey.chartKey.slice().reverse() : []
                Row {
                    required property var modelData
                    objectName: "journeyKey_" + modelData.label
                    leftPadding: 16
                    spacing: 6
                    JourneyLineSampleItem {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16; height: parent.modelData.dashes.length > 0 ? 3 : 2.5
                        color: card.dark ? parent.modelData.dark : parent.modelData.light
                        dashes: parent.modelData.dashes
                        lineWidth: parent.modelData.dashes.length > 0 ? 2 : 2.5
                    }
                    Text {
                        textFormat: Text.PlainText
                        text: parent.modelData.label
                        color: card.faint; font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale
                    }
                }
            }
        }
        Item { width: 1; height: 6 }
        Item {
            width: parent.width
            height: chart.height
            JourneyChartItem {
                id: chart
                objectName: "journeyChart"
                width: parent.width
                height: wantedHeight
                page: card.journey
                dark: card.dark
                textScale: card.AppTheme.textScale
                Accessible.name: accessibleName
            }
            JourneyTooltip {
                chart: chart
                tip: chart.tooltip
            }
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            visible: text !== ""
            topPadding: 2
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: card.hero.hint || ""
            color: card.dark ? "#7D776D" : "#9A948A"; font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale
        }
        JourneyTypeLegend {
            width: parent.width
            journey: card.journey
        }
    }
}
