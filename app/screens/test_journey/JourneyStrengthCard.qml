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
            Repeater {
                model: card.info.rows || []
                Column {
                    id: line
                    required property var modelData
                    width: body.width
                    bottomPadding: modelData.compared ? 14 : 16
                    spacing: 6
                    Row {
                        width: parent.width
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width - (valueText.visible ? valueText.implicitWidth : 0) - (pill.visible ? pill.width + 8 : 0)
                            text: modelData.label; color: card.ink; elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale
                        }
                        Rectangle {
                            id: pill
                            visible: !!modelData.pill
                            width: pillText.implicitWidth + 14; height: pillText.implicitHeight + 2; radius: 99
                            color: Qt.alpha(modelData.pillGood ? card.goodColour : card.weakColour, 0.12)
                            Text { textFormat: Text.PlainText; id: pillText; anchors.centerIn: parent; text: modelData.pill || ""
                                   color: modelData.pillGood ? card.goodColour : card.weakColour
                                   font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.DemiBold }
                        }
                        Item { width: pill.visible ? 8 : 0; height: 1 }
                        Text {
                            textFormat: Text.PlainText
                            id: valueText
                            visible: !modelData.compared
                            text: modelData.text; color: modelData.weak ? card.weakColour : card.ink
                            font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.DemiBold
                        }
                    }
                    Repeater {
                        model: [{ label: modelData.compared ? "You" : "", value: modelData.value, text: modelData.text, you: true }].concat(modelData.compared ? modelData.others : [])
                        Row {
                            required property var modelData
                            width: body.width
                            spacing: 8
                            Text {
                                textFormat: Text.PlainText
                                visible: modelData.label !== ""
                                width: 56; clip: true
                                text: modelData.label; color: card.muted; font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Rectangle {
                                width: parent.width - (modelData.label !== "" ? 56 + 8 + 10 + 40 : 0)
                                height: modelData.you ? (modelData.label !== "" ? 7 : 8) : 5
                                radius: height / 2
                                anchors.verticalCenter: parent.verticalCenter
                                color: card.hairline
                                Rectangle {
                                    height: parent.height; radius: parent.radius
                                    width: parent.width * Math.max(0, Math.min(1, modelData.value / 100))
                                    color: line.modelData.weak ? card.weakColour
                                         : modelData.you ? "#C68B4E" : modelData.label === "Topper" ? (card.dark ? "#5E574C" : "#E2CFB8") : (card.dark ? "#45423D" : "#E7E4DF")
                                    gradient: modelData.you && !line.modelData.weak ? accent : null
                                }
                            }
                            Text {
                                textFormat: Text.PlainText
                                visible: modelData.label !== ""
                                width: 40; horizontalAlignment: Text.AlignRight
                                text: modelData.text; color: modelData.you ? card.ink : card.muted
                                font.family: "Poppins"; font.pixelSize: (modelData.you ? 13 : 11.5) * AppTheme.textScale; font.weight: modelData.you ? Font.DemiBold : Font.Medium
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                    }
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
    Gradient { id: accent; orientation: Gradient.Horizontal; GradientStop { position: 0; color: "#A9703A" } GradientStop { position: 1; color: "#D9A36A" } }
}
