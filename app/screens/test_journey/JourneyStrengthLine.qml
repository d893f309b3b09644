import QtQuick
import Zolvani

// One line of a strength card: the name, its figure or pill, and the
// student's bar, with the benchmarks' bars below when compared. Every line
// of a card is as high as the others: the same bars, one line of text each.
Column {
    id: line
    property var modelData: ({})
    // The card whose colours the line takes.
    property Item look
    property Gradient accent: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: "#A9703A" }
        GradientStop { position: 1; color: "#D9A36A" }
    }
    objectName: "journeyStrengthLine"
    bottomPadding: modelData.compared ? 14 : 16
    spacing: 6
    Row {
        width: parent.width
        Text {
            textFormat: Text.PlainText
            width: parent.width - (valueText.visible ? valueText.implicitWidth : 0) - (pill.visible ? pill.width + 8 : 0)
            text: modelData.label || ""; color: look.ink; elide: Text.ElideRight
            // One line, whatever breaks the name holds: every line is as high.
            maximumLineCount: 1
            font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale
        }
        Rectangle {
            id: pill
            visible: !!modelData.pill
            width: pillText.implicitWidth + 14; height: pillText.implicitHeight + 2; radius: 99
            color: Qt.alpha(modelData.pillGood ? look.goodColour : look.weakColour, 0.12)
            Text { textFormat: Text.PlainText; id: pillText; anchors.centerIn: parent; text: modelData.pill || ""; maximumLineCount: 1
                   color: modelData.pillGood ? look.goodColour : look.weakColour
                   font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.DemiBold }
        }
        Item { width: pill.visible ? 8 : 0; height: 1 }
        Text {
            textFormat: Text.PlainText
            id: valueText
            visible: !modelData.compared
            maximumLineCount: 1
            text: modelData.text || ""; color: modelData.weak ? look.weakColour : look.ink
            font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.DemiBold
        }
    }
    Repeater {
        model: [{ label: modelData.compared ? "You" : "", value: modelData.value, text: modelData.text, you: true }].concat(modelData.compared ? modelData.others : [])
        Row {
            required property var modelData
            width: line.width
            spacing: 8
            Text {
                textFormat: Text.PlainText
                visible: modelData.label !== ""
                width: 56; clip: true
                maximumLineCount: 1
                text: modelData.label; color: look.muted; font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale
                anchors.verticalCenter: parent.verticalCenter
            }
            Rectangle {
                width: parent.width - (modelData.label !== "" ? 56 + 8 + 10 + 40 : 0)
                height: modelData.you ? (modelData.label !== "" ? 7 : 8) : 5
                radius: height / 2
                anchors.verticalCenter: parent.verticalCenter
                color: look.hairline
                Rectangle {
                    height: parent.height; radius: parent.radius
                    width: parent.width * Math.max(0, Math.min(1, modelData.value / 100))
                    color: line.modelData.weak ? look.weakColour
                         : modelData.you ? "#C68B4E" : modelData.label === "Topper" ? (look.dark ? "#5E574C" : "#E2CFB8") : (look.dark ? "#45423D" : "#E7E4DF")
                    gradient: modelData.you && !line.modelData.weak ? line.accent : null
                }
            }
            Text {
                textFormat: Text.PlainText
                visible: modelData.label !== ""
                width: 40; horizontalAlignment: Text.AlignRight
                text: modelData.text || ""; color: modelData.you ? look.ink : look.muted
                font.family: "Poppins"; font.pixelSize: (modelData.you ? 13 : 11.5) * AppTheme.textScale; font.weight: modelData.you ? Font.DemiBold : Font.Medium
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}

