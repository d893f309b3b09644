import QtQuick
import Zolvani

// The box over a chart for the pointed attempt or bucket, in fixed light
// colours; the chart says where it goes and what it holds.
Rectangle {
    id: box
    objectName: "journeyTooltip"
    property Item chart
    property var tip: ({})
    visible: tip.rows !== undefined
    x: tip.left || 0
    y: visible ? (tip.below ? tip.offset : chart.height - tip.offset - height) : 0
    z: 2
    width: 160
    height: column.implicitHeight + 18
    radius: 12
    color: "#FBF8F1"
    border.width: 1
    border.color: "#EEEAE3"
    Column {
        id: column
        x: 11; y: 9
        width: parent.width - 22
        spacing: 2
        Row {
            spacing: 5
            Rectangle { visible: !!box.tip.dot; width: 7; height: 7; radius: 3.5; color: box.tip.dot || "transparent"; anchors.verticalCenter: parent.verticalCenter }
            Text { textFormat: Text.PlainText; text: box.tip.kicker || ""; color: "#8A857C"; font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.letterSpacing: 0.5 }
        }
        Text {
            textFormat: Text.PlainText
            visible: !!box.tip.title
            width: parent.width; elide: Text.ElideRight
            text: box.tip.title || ""; color: "#16151A"; font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.DemiBold
            bottomPadding: 4
        }
        Text {
            textFormat: Text.PlainText
            visible: !!box.tip.subtitle
            width: parent.width; wrapMode: Text.Wrap
            text: box.tip.subtitle || ""; color: "#8A857C"; font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale
            topPadding: 3; bottomPadding: 3
        }
        Repeater {
            model: box.tip.rows || []
            Item {
                required property var modelData
                width: column.width
                height: rowLabel.implicitHeight + (modelData.rule ? 8 : 0)
                Rectangle { visible: parent.modelData.rule; width: parent.width; height: 1; color: "#E6E0D3"; y: 2 }
                Text { textFormat: Text.PlainText; id: rowLabel; y: parent.modelData.rule ? 8 : 0; text: parent.modelData.label; color: "#16151A"; font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale }
                Text {
                    textFormat: Text.PlainText
                    anchors.right: parent.right; y: rowLabel.y
                    text: parent.modelData.value; color: parent.modelData.color
                    font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.DemiBold
                }
            }
        }
    }
}
