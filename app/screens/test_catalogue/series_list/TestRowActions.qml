import QtQuick
import Zolvani

// The buttons of an attempted test: attempt again (or resume), solutions
// and analysis, sharing the width, then the analysis PDF of a test with an id.
Row {
    id: actions
    property var row: ({})
    signal again()
    signal solutions()
    signal analysis()
    spacing: 8
    readonly property int buttons: (row.againLabel ? 1 : 0) + 2
    readonly property bool hasPdf: !!actions.row.id
    readonly property real pdfWidth: hasPdf ? pdfButton.width + spacing : 0
    readonly property real cell: (width - pdfWidth - spacing * (buttons - 1)) / buttons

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
    AttemptPdfButton {
        id: pdfButton
        objectName: "testRowPdf"
        visible: actions.hasPdf
        size: 36
        cornerRadius: 10
        testId: actions.row.id || ""
        attemptCount: actions.row.attemptedCount || 0
        title: actions.row.name || ""
    }
}
