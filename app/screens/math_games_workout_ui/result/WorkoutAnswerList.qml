import QtQuick
import Zolvani

// The answers of a scored round, one row each: the mark (or number), the
// question, what was chosen, the right answer unless it was chosen, the time.
Rectangle {
    id: list
    property var rows: []
    property bool numbered: true
    visible: rows.length > 0
    implicitHeight: column.implicitHeight
    height: implicitHeight
    radius: 14
    color: AppColors.card
    border.color: AppColors.borderLight
    Column {
        id: column
        width: parent.width
        Repeater {
            model: list.rows
            Item {
                id: row
                required property var modelData
                objectName: "workoutAnswerRow"
                width: column.width
                height: Math.max(56, texts.implicitHeight + 20)
                readonly property color markInk: modelData.skipped ? AppColors.textSecondary
                                                 : modelData.isCorrect ? AppColors.green
                                                 : (AppColors.dark ? "#FF7A7E" : "#E5484D")
                Text {
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    text: list.numbered ? row.modelData.number
                                        : (row.modelData.skipped ? "remove" : row.modelData.isCorrect ? "check" : "close")
                    font.family: list.numbered ? "Poppins" : "Material Icons Round"
                    font.pixelSize: list.numbered ? 13 : 18; font.weight: Font.Bold
                    color: row.markInk
                }
                Column {
                    id: texts
                    x: 46
                    width: parent.width - 46 - 70
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text { width: parent.width; text: row.modelData.question; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                    Text {
                        width: parent.width
                        text: row.modelData.skipped ? "Skipped" : "You: " + row.modelData.chosen
                        textFormat: Text.PlainText; elide: Text.ElideRight
                        font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary
                    }
                    Text {
                        visible: !row.modelData.isCorrect
                        width: parent.width
                        text: "Answer: " + row.modelData.correct
                        textFormat: Text.PlainText; elide: Text.ElideRight
                        font.family: "Poppins"; font.pixelSize: 12; color: AppColors.green
                    }
                }
                Text {
                    anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                    text: row.modelData.timeText
                    font.family: "Poppins"; font.pixelSize: 12
                    color: AppColors.textSecondary
                }
                Rectangle { visible: !row.modelData.last; anchors.bottom: parent.bottom; x: 14; width: parent.width - 28; height: 1; color: AppColors.divider }
            }
        }
    }
}
