import QtQuick
import Zolvani

// One test of the list: its position, name and details, the status or start
// button, and under it the actions of an attempted test.
Rectangle {
    id: card
    property var row: ({})
    signal start()
    signal solutions()
    signal analysis()
    objectName: "testRow" + (row.index !== undefined ? row.index : "")
    radius: 16
    color: card.AppColors.containerColor
    border.width: 1
    border.color: card.AppColors.dark ? "#1FFFFFFF" : "#1F000000"
    implicitHeight: content.implicitHeight + 28

    Column {
        id: content
        x: 14; y: 14
        width: parent.width - 28
        spacing: 12
        Row {
            width: parent.width
            spacing: 0
            Text {
                objectName: "testRowPosition"
                width: 36
                text: card.row.position || ""
                textFormat: Text.PlainText
                font.pixelSize: 14; font.bold: true
                color: card.AppColors.textSecondary
            }
            TestRowInfo {
                width: parent.width - 36 - (trailing.implicitWidth > 0 ? trailing.implicitWidth + 8 : 0)
                row: card.row
            }
            Item { width: trailing.implicitWidth > 0 ? 8 : 0; height: 1 }
            TestRowTrailing {
                id: trailing
                width: implicitWidth
                height: implicitHeight
                row: card.row
                onStart: card.start()
            }
        }
        TestRowActions {
            visible: card.row.attempted === true
            x: 36
            width: parent.width - 36
            row: card.row
            onAgain: card.start()
            onSolutions: card.solutions()
            onAnalysis: card.analysis()
        }
    }
}
