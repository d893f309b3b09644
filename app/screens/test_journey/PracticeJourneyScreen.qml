import QtQuick
import Zolvani

// The journey of one kind of practice, optionally of one exam board.
JourneyPage {
    id: screen
    objectName: "practiceJourneyScreen"
    property int kind: 0
    property var board
    journey: holder
    showCompareBar: holder.comparable
    examCaption: holder.examCaption
    onExamsTapped: {
        if (holder.examPickerAsDialog(Window.window ? Window.window.width : width))
            examDialog.createObject(screen, { page: holder }).open()
        else
            ZvSheets.show(screen, examSheet, { page: holder }, { scroll: true }, null)
    }
    Component { id: examDialog; JourneyExamDialog { } }
    Component { id: examSheet; JourneyExamPickerBody { } }
    JourneyPageState {
        id: holder
        objectName: "practiceJourneyState"
        page: JourneyPageState.Practice
        kind: screen.kind
        board: screen.board
    }
}
