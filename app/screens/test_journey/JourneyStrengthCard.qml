import QtQuick
import Zolvani

// The section or topic strength card: a head with the metric switch, then
// bars (the weak ones marked) or the student's bar against the benchmarks'.
Column {
    id: card
    property string title
    property var info: ({})
    // Topic card: subject tabs, "Weakest first" and the show-all line.
    property bool topics: false
    // The page's scroll view.
    property Flickable scroller: null
    signal metricChosen(int metric)
    signal subjectChosen(string subject)
    signal showAllToggled()
    readonly property bool dark: AppColors.dark
    readonly property color ink: dark ? "#F2F0EC" : "#16151A"
    readonly property color muted: dark ? "#9A958C" : "#8A857C"
    readonly property color hairline: dark ? "#2A2A31" : "#EEEBE5"
    readonly property color weakColour: dark ? "#E0784A" : "#A8381F"
    readonly property color goodColour: dark ? "#4ADE80" : "#2E8B57"
    visible: info.rows !== undefined
    height: visible ? implicitHeight + 28 : 0
    spacing: 0

    Item {
        width: card.width
        height: Math.max(head.implicitHeight, metricSwitch.height) + 12
        Text {
            textFormat: Text.PlainText
            id: head
            x: 4; width: parent.width - metricSwitch.width - 12
            text: card.title; color: card.ink; elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.DemiBold
        }
        JourneySegmented {
            id: metricSwitch
            anchors.right: parent.right; anchors.rightMargin: 4
            options: [{ value: 0, label: "Marks" }, { value: 1, label: "Accuracy" }]
            value: card.info.metric || 0
            onChanged: (value) => card.metricChosen(value)
        }
    }
    JourneyCompareKey {
        objectName: "journeyCardKey"
        comparisons: card.info.compareKey || []
    }
    Rectangle {
        width: card.width
        height: body.implicitHeight + 36
        radius: 22
        color: card.dark ? "#1B1B20" : "#FFFFFF"
        border.width: 1; border.color: card.dark ? "#2A2A31" : "#ECEAE5"
        Column {
            id: body
            x: 18; y: 18; width: parent.width - 36
            Flow {
                visible: card.topics && (card.info.subjects || []).length > 1
                width: parent.width; spacing: 18; bottomPadding: 12
                Repeater {
                    model: card.info.subjects || []
                    Text {
                        textFormat: Text.PlainText
                        required property var modelData
                        topPadding: 4; bottomPadding: 8
                        text: modelData.name
                        color: modelData.current ? card.ink : card.muted
                        font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Medium
                        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 2; color: parent.modelData.current ? (card.dark ? "#D9A36A" : "#C68B4E") : "transparent" }
                        activeFocusOnTab: true
                        TapKeys.onTapped: card.subjectChosen(modelData.name)
                        TapHandler { onTapped: card.subjectChosen(parent.modelData.name) }
                        Accessible.role: Accessible.PageTab
                        Accessible.name: modelData.name
                        Accessible.selected: modelData.current
                    }
                }
            }
            Text {
                textFormat: Text.PlainText
                visible: card.topics && (card.info.subjects || []).length === 1
                bottomPadding: 6
                text: visible ? card.info.subjects[0].name : ""
                color: card.ink; font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Medium
            }
            Text {
                textFormat: Text.PlainText
                visible: card.topics
                bottomPadding: 12
                text: "Weakest first"; color: card.muted; font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale
            }
            // The lines (every topic once "Show all" is on) are made as
            // they scroll into the page's window. Each has one line of text
            // and a bar for the student and each benchmark of the card's
            // key, so one made aside with every bar gives the height of all.
            JourneyStrengthLine {
                id: probe
                visible: false
                width: body.width
                look: card
                modelData: {
                    const first = (card.info.rows || [])[0] || ({})
                    const key = card.info.compareKey || []
                    return {
                        label: "", text: first.text || "", value: 0, pill: first.pill,
                        compared: !!first.compared,
                        others: first.compared ? key.map(function(label) { return { label: label, value: 0, text: "" } }) : []
                    }
                }
            }
            ZvWindowedRows {
                id: lines
                objectName: "journeyStrengthLines"
                width: body.width
                scroller: card.scroller
                rowHeight: Math.max(1, probe.implicitHeight)
                model: card.info.rows || []
                delegate: JourneyStrengthLine {
                    required modelData
                    width: lines.width
                    height: lines.rowHeight
                    look: card
                }
            }
            Text {
                textFormat: Text.PlainText
                objectName: "journeyTopicShowAll"
                visible: card.topics && !!card.info.showAllLine
                width: parent.width; horizontalAlignment: Text.AlignHCenter
                topPadding: 12; bottomPadding: 2
                text: card.info.showAllLine || ""; color: card.muted
                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Medium
                activeFocusOnTab: true
                TapKeys.onTapped: card.showAllToggled()
                TapHandler { onTapped: card.showAllToggled() }
                Accessible.role: Accessible.Button
                Accessible.name: text
            }
        }
    }
}
