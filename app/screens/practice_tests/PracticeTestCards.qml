import QtQuick
import Zolvani

// Test cards in rows: one per line below 720 px, else two to four columns
// of equal height.
Column {
    id: cards
    property var items: []
    signal start(int index)
    signal solution(int index)
    signal analysis(int index)
    readonly property int columns: DesktopColumns.count(4, width, 560)
    spacing: 10
    Repeater {
        model: Math.ceil(cards.items.length / Math.max(1, cards.columns))
        DesktopColumnsRow {
            id: row
            required property int index
            width: cards.width
            count: cards.columns
            equalHeight: true
            Repeater {
                model: cards.items.slice(row.index * cards.columns, (row.index + 1) * cards.columns)
                PracticeTestCard {
                    required property var modelData
                    required property int index
                    readonly property int at: row.index * cards.columns + index
                    objectName: "practiceCard_" + at
                    info: modelData
                    onStart: cards.start(at)
                    onSolution: cards.solution(at)
                    onAnalysis: cards.analysis(at)
                }
            }
        }
    }
}
