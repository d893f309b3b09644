import QtQuick
import Zolvani

// The current section's questions, as a list to read through; taken when
// the dialog opens.
TestDesktopDialog {
    id: dialog
    objectName: "questionPaperDialog"
    required property var testState
    property bool isLight: true
    property var paper: []
    property string sectionName
    title: "Question Paper"
    maximumWidth: 760
    fill: true
    onAboutToShow: {
        sectionName = testState.sectionName(testState.sectionIndex)
        paper = testState.questionPaper()
    }

    Column {
        width: parent.width
        height: parent.height
        spacing: 8
        Text {
            id: paperTitle
            objectName: "questionPaperSection"
            text: dialog.sectionName + " Paper"
            font.bold: true; font.pixelSize: 15
            color: AppTheme.data.ink
        }
        ListView {
            width: parent.width
            height: parent.height - paperTitle.height - 8
            clip: true
            model: dialog.paper
            delegate: Column {
                required property int index
                required property string modelData
                width: ListView.view.width
                spacing: 4
                Text {
                    text: "Q. " + (index + 1) + ")"
                    font.bold: true; font.pixelSize: 15
                    color: AppTheme.data.ink
                }
                HtmlQuestionContentView {
                    width: parent.width
                    html: modelData
                    isLight: dialog.isLight
                    fontSize: 16
                    // Wide content is scrolled by keys; the ring shows where they go.
                    ZvFocusRing { anchors.margins: 1; cornerRadius: 2 }
                }
                Rectangle { width: parent.width; height: 1; color: "#9E9E9E" }
            }
        }
    }
}
