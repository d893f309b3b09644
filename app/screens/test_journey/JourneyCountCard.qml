import QtQuick
import Zolvani

// The question or time card: a ring of correct, wrong and skipped with its
// legend rows, and the student's figure against the benchmarks switched on.
Column {
    id: card
    property string title
    property var info: ({})
    readonly property bool dark: AppColors.dark
    readonly property color ink: dark ? "#F2F0EC" : "#16151A"
    readonly property color muted: dark ? "#9A958C" : "#8A857C"
    readonly property color hairline: dark ? "#2A2A31" : "#EEEBE5"
    function counting(kind) {
        if (kind === "correct") return dark ? "#5BAA6C" : "#4C8A5A"
        if (kind === "wrong") return dark ? "#E06A55" : "#C2533F"
        return dark ? "#8F8576" : "#C6B8A6"
    }
    visible: info.rows !== undefined
    height: visible ? implicitHeight + 28 : 0

    Item {
        width: card.width
        height: head.implicitHeight + 12
        Text {
            textFormat: Text.PlainText
            id: head
            x: 4; width: parent.width - trailing.implicitWidth - 12; elide: Text.ElideRight
            text: card.title; color: card.ink
            font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.DemiBold
        }
        Text {
            id: trailing
            anchors.right: parent.right; anchors.rightMargin: 4; anchors.baseline: head.baseline
            textFormat: Text.StyledText
            text: (card.info.trailing ? "<b><font color='" + card.ink + "'>" + card.info.trailing + "</font></b>" : "") + (card.info.trailingUnit || "")
            color: card.muted; font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale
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
                width: parent.width
                spacing: 16
                Item {
                    width: 120; height: 120
                    JourneyDonutItem {
                        anchors.fill: parent
                        track: card.hairline
                        segments: (card.info.segments || []).map(s => ({ value: s.value, color: String(card.counting(s.color)) }))
                    }
                    Column {
                        anchors.centerIn: parent
                        Text { textFormat: Text.PlainText; anchors.horizontalCenter: parent.horizontalCenter; text: card.info.centre || ""; color: card.ink; font.family: "Poppins"; font.pixelSize: 22 * AppTheme.textScale; font.weight: Font.DemiBold }
                        Text { textFormat: Text.PlainText; anchors.horizontalCenter: parent.horizontalCenter; width: Math.min(66, implicitWidth); wrapMode: Text.Wrap; horizontalAlignment: Text.AlignHCenter
                               text: card.info.caption || ""; color: card.muted; font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale }
                    }
                }
                Column {
                    width: body.width >= 270 ? body.width - 136 : body.width
                    Repeater {
                        model: card.info.rows || []
                        Item {
                            required property var modelData
                            width: parent.width
                            height: rowLine.implicitHeight + 14
                            Rectangle { visible: parent.modelData.rule; width: parent.width; height: 1; color: card.hairline }
                            Row {
                                id: rowLine
                                y: 7; width: parent.width; spacing: 10
                                Rectangle { width: 9; height: 9; radius: 4.5; color: card.counting(rowLine.parent.modelData.color); anchors.verticalCenter: parent.verticalCenter }
                                Column {
                                    width: parent.width - 9 - 20 - value.implicitWidth
                                    Text { textFormat: Text.PlainText; width: parent.width; elide: Text.ElideRight; text: rowLine.parent.modelData.label; color: card.ink; font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale }
                                    Text { textFormat: Text.PlainText; width: parent.width; elide: Text.ElideRight; text: rowLine.parent.modelData.detail; color: card.muted; font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale }
                                }
                                Text { textFormat: Text.PlainText; id: value; anchors.verticalCenter: parent.verticalCenter; text: rowLine.parent.modelData.value; color: card.ink; font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.DemiBold }
                            }
                        }
                    }
                }
            }
            Column {
                visible: card.info.compare !== undefined
                width: parent.width
                topPadding: 16
                Rectangle { width: parent.width; height: 1; color: card.hairline }
                Text { textFormat: Text.PlainText; topPadding: 14; bottomPadding: 12; text: card.info.compare ? card.info.compare.title : ""; color: card.muted; font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale }
                Row {
                    width: parent.width
                    Text { textFormat: Text.PlainText; width: parent.width - pill.width; text: card.info.compare ? card.info.compare.label : ""; color: card.ink; font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale }
                    Rectangle {
                        id: pill
                        visible: card.info.compare !== undefined && card.info.compare.pill !== undefined
                        readonly property color tone: visible && card.info.compare.pillGood ? (card.dark ? "#4ADE80" : "#2E8B57") : (card.dark ? "#E0784A" : "#A8381F")
                        width: visible ? pillText.implicitWidth + 14 : 0; height: pillText.implicitHeight + 2; radius: 99
                        color: Qt.alpha(tone, 0.12)
                        Text { textFormat: Text.PlainText; id: pillText; anchors.centerIn: parent; text: pill.visible ? card.info.compare.pill : ""; color: pill.tone; font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.DemiBold }
                    }
                }
                Item { width: 1; height: 6 }
                Repeater {
                    model: card.info.compare ? card.info.compare.rows : []
                    Row {
                        required property var modelData
                        width: body.width; spacing: 8
                        topPadding: modelData.you ? 0 : 4
                        Text { textFormat: Text.PlainText; width: 56; clip: true; text: modelData.label; color: card.muted; font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; anchors.verticalCenter: parent.verticalCenter }
                        Rectangle {
                            width: parent.width - 56 - 8 - 10 - 40; height: modelData.you ? 7 : 5; radius: height / 2
                            anchors.verticalCenter: parent.verticalCenter
                            color: card.hairline
                            Rectangle {
                                height: parent.height; radius: parent.radius
                                width: parent.width * Math.max(0, Math.min(1, modelData.value / 100))
                                color: modelData.you ? "#C68B4E" : modelData.label === "Topper" ? (card.dark ? "#5E574C" : "#E2CFB8") : (card.dark ? "#45423D" : "#E7E4DF")
                            }
                        }
                        Text { textFormat: Text.PlainText; width: 40; horizontalAlignment: Text.AlignRight; text: modelData.text; color: modelData.you ? card.ink : card.muted
                               font.family: "Poppins"; font.pixelSize: (modelData.you ? 13 : 11.5) * AppTheme.textScale; font.weight: modelData.you ? Font.DemiBold : Font.Medium
                               anchors.verticalCenter: parent.verticalCenter }
                    }
                }
            }
        }
    }
}
