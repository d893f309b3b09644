import QtQuick
import Zolvani

// The top card of a journey: the headline average, the comparisons switched
// on, the score or accuracy switch, the chart with its tooltip, and the tags
// that hide and show the lines.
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
            width: parent.width
            height: Math.max(figures.implicitHeight, badge.visible ? badge.height : 0)
            Column {
                id: figures
                x: 4
                width: parent.width - 8 - (badge.visible ? badge.width + 8 : 0)
                Text { textFormat: Text.PlainText; width: parent.width; elide: Text.ElideRight; text: card.hero.caption || ""; color: card.faint; font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale }
                Item { width: 1; height: 4 }
                Row {
                    objectName: "journeyHeadline"
                    width: parent.width
                    Text {
                        textFormat: Text.PlainText
                        // A large text scale shrinks the figure to the card, never past it.
                        width: Math.min(implicitWidth, parent.width - parent.children[1].implicitWidth)
                        fontSizeMode: Text.HorizontalFit; minimumPixelSize: 12
                        text: card.hero.figure || ""; color: card.strongInk
                        font.family: "Poppins"; font.pixelSize: 46 * AppTheme.textScale; font.weight: Font.DemiBold; font.letterSpacing: -0.5
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.baseline: parent.children[0].baseline
                        text: card.hero.unit || ""; color: card.faint; font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale
                    }
                }
                Repeater {
                    model: card.hero.compares || []
                    Text {
                        required property var modelData
                        width: figures.width; wrapMode: Text.Wrap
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
                visible: !!card.hero.badge
                anchors.right: parent.right; anchors.rightMargin: 4
                width: Math.min(badgeText.implicitWidth + 20, parent.width / 2); height: badgeText.implicitHeight + 8; radius: height / 2
                color: card.dark ? "#2B2412" : "#FCEFCB"
                Text {
                    textFormat: Text.PlainText
                    id: badgeText; anchors.centerIn: parent; width: Math.min(implicitWidth, parent.width - 20); elide: Text.ElideRight
                    text: card.hero.badge || ""; font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.DemiBold
                    color: card.dark ? "#FFD400" : "#B4561A"
                }
            }
        }
        Item { width: 1; height: 14 }
        JourneySegmented {
            objectName: "journeyMetricSwitch"
            anchors.right: parent.right
            options: [{ value: 0, label: "Score" }, { value: 1, label: "Accuracy" }]
            value: card.journey ? card.journey.metric : 0
            onChanged: (value) => card.journey.setMetric(value)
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
        Item { width: 1; height: 10 }
        Flow {
            objectName: "journeySeriesTags"
            width: parent.width
            spacing: 8
            Repeater {
                model: card.journey ? card.journey.seriesTags : []
                Rectangle {
                    required property var modelData
                    readonly property color tone: card.dark ? modelData.dark : modelData.light
                    objectName: "journeyTag_" + modelData.key
                    height: 28; radius: 14
                    width: tagText.implicitWidth + 24
                    opacity: modelData.hidden ? 0.45 : 1
                    color: card.dark ? Qt.rgba(tone.r, tone.g, tone.b, 0.18)
                                     : Qt.tint("#FFFFFF", Qt.rgba(tone.r, tone.g, tone.b, 0.15))
                    border.width: activeFocus ? 2 : 0
                    border.color: tone
                    activeFocusOnTab: true
                    Keys.onReturnPressed: card.journey.toggleSeries(modelData.key)
                    Keys.onSpacePressed: card.journey.toggleSeries(modelData.key)
                    Text {
                        textFormat: Text.PlainText
                        id: tagText; anchors.centerIn: parent
                        text: parent.modelData.label
                        font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.DemiBold
                        font.strikeout: parent.modelData.hidden
                        color: card.dark ? parent.tone : Qt.darker(parent.tone, 1.2)
                    }
                    TapHandler { onTapped: card.journey.toggleSeries(parent.modelData.key) }
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: modelData.label
                    Accessible.checked: !modelData.hidden
                }
            }
        }
    }
}
