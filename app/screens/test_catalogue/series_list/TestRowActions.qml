import QtQuick
import Zolvani

// The buttons of an attempted test: attempt again (or resume), solutions
// and analysis, sharing the width.
Row {
    id: actions
    property var row: ({})
    signal again()
    signal solutions()
    signal analysis()
    spacing: 8
    readonly property int buttons: (row.againLabel ? 1 : 0) + 2
    readonly property real cell: (width - spacing * (buttons - 1)) / buttons

    TestRowAction {
        objectName: "testRowAgain"
        visible: !!actions.row.againLabel
        width: actions.cell
        accent: true
        label: actions.row.againLabel || ""
        onTap: actions.again()
    }
    TestRowAction {
        objectName: "testRowSolutions"
        width: actions.cell
        label: "Solutions"
        onTap: actions.solutions()
    }
    TestRowAction {
        objectName: "testRowAnalysis"
        width: actions.cell
        label: "Analysis"
        onTap: actions.analysis()
    }
}
