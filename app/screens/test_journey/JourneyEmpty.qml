import QtQuick
import Zolvani

// A journey without attempts: what the chart will show, the call to take the
// first test, and the cards that unlock after it.
Item {
    id: empty
    property JourneyPageState journey
    property bool wide: false
    readonly property bool dark: AppColors.dark
    readonly property var texts: journey ? journey.empty : ({})
    readonly property color faint: dark ? "#A29C90" : "#7C766C"

    Flickable {
        anchors.fill: parent
        contentHeight: flow.height + 28
        clip: true
        Flow {
            id: flow
            y: 4
            width: empty.width
            spacing: 28
            Rectangle {
                id: card
                width: empty.wide ? (empty.width - 28) / 2 : empty.width
                height: cardColumn.implicitHeight + 40
                radius: 22
                border.width: 1
                border.color: empty.dark ? "#2E2A20" : "#ECEAE5"
                color: empty.dark ? "#1F1813" : "#FFFFFF"
                Column {
                    id: cardColumn
                    x: 20; y: 22
                    width: parent.width - 40
                    spacing: 0
                    Text { textFormat: Text.PlainText; text: "Avg score"; color: empty.faint; font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale }
                    Row {
                        Text { textFormat: Text.PlainText; text: "--"; color: empty.dark ? "#5E594F" : "#CFC8BC"; font.family: "Poppins"; font.pixelSize: 46 * AppTheme.textScale; font.weight: Font.DemiBold }
                        Text { textFormat: Text.PlainText; anchors.baseline: parent.children[0].baseline; text: " /100"; color: empty.dark ? "#5E594F" : "#CFC8BC"; font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale }
                    }
                    Item { width: 1; height: 12 }
                    JourneySampleChartItem {
                        width: parent.width
                        height: width * 3 / 8
                        dark: empty.dark
                        textScale: empty.AppTheme.textScale
                    }
                    Item { width: 1; height: 8 }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "journeyEmptyTitle"
                        width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
                        text: empty.texts.title || ""
                        color: empty.dark ? "#F7F3EA" : "#16151A"; font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.DemiBold
                    }
                    Item { width: 1; height: 4 }
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
                        text: "Every test you take adds a point here, so you can see your score and accuracy grow."
                        color: empty.faint; font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; lineHeight: 1.5
                    }
                    Item { width: 1; height: 14 }
                    ZvButtonBase {
                        objectName: "journeyStart"
                        width: parent.width
                        label: empty.texts.action || ""
                        fillColor: empty.dark ? "#D9A36A" : "#3A2A1A"
                        foreground: empty.dark ? "#1B1712" : "#F0CDA0"
                        onTap: empty.journey.start()
                    }
                    Item { width: 1; height: 16; visible: !!empty.texts.footer }
                    Rectangle { width: parent.width; height: 1; color: empty.dark ? "#2C2A26" : "#F0ECE5"; visible: !!empty.texts.footer }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "journeyEmptyFooter"
                        visible: !!empty.texts.footer
                        topPadding: 14
                        text: empty.texts.footer || ""; color: empty.faint; font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale
                    }
                }
            }
            Column {
                width: card.width
                spacing: 28
                Repeater {
                    model: ["Section strength", "Topic strength", "Question analysis", "Time analysis"]
                    Rectangle {
                        required property string modelData
                        width: parent.width
                        height: 150
                        radius: 22
                        color: empty.dark ? "#1B1B20" : "#FFFFFF"
                        border.width: 1
                        border.color: empty.dark ? "#2A2A31" : "#ECEAE5"
                        Text {
                            textFormat: Text.PlainText
                            x: 18; y: 14
                            text: parent.modelData; color: empty.dark ? "#9A958C" : "#8A857C"
                            font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.DemiBold
                        }
                        Row {
                            anchors.centerIn: parent
                            spacing: 6
                            Text { textFormat: Text.PlainText; text: "lock_outline"; font.family: "Material Icons Round"; font.pixelSize: 15 * AppTheme.textScale; color: empty.dark ? "#F2F0EC" : "#16151A" }
                            Text { textFormat: Text.PlainText; text: "Unlocks after your first test"; font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Medium; color: empty.dark ? "#F2F0EC" : "#16151A" }
                        }
                    }
                }
            }
        }
    }
}
