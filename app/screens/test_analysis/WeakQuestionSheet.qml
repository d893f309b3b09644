import QtQuick
import QtQuick.Templates as T
import Zolvani

// One question of the attempt as the student met it: passage, question,
// options with the student's and the right answer marked, and the solution,
// in English or Hindi.
Column {
    id: sheetBody
    objectName: "weakQuestionSheet"
    property var sheet
    property var analysisState
    property string questionId
    property int number: 0
    property bool hindi: false
    readonly property real windowWidth: Window.window ? Window.window.width : 400
    readonly property real windowHeight: Window.window ? Window.window.height : 800
    readonly property var q: analysisState ? analysisState.questionDetails(questionId, hindi, windowWidth, windowHeight) : ({})
    readonly property real fontSize: Math.max(13, Math.min(17, windowWidth / 25))
    width: parent ? parent.width : 360
    spacing: 8

    Item {
        width: parent.width; height: 40
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Question " + sheetBody.number
            font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.ExtraBold; color: AppColors.textPrimary
        }
        Row {
            anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            T.AbstractButton {
                objectName: "weakQuestionLanguage"
                visible: sheetBody.q.hasHindi === true
                height: 32; implicitWidth: langText.implicitWidth + 16
                onClicked: sheetBody.hindi = !sheetBody.hindi
                contentItem: Text { id: langText; text: sheetBody.hindi ? "English" : "हिंदी"; verticalAlignment: Text.AlignVCenter; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold; color: AppColors.dark ? "#FFD400" : "#8A6420" }
            }
            ZvHeaderButton {
                semanticLabel: "Close"
                onTap: sheetBody.sheet.done(undefined)
                Text { anchors.centerIn: parent; text: "close"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary }
            }
        }
    }
    Rectangle { width: parent.width; height: 1; color: AppColors.borderLight }
    HtmlQuestionContentView {
        visible: (sheetBody.q.passage || "") !== ""
        width: parent.width
        html: sheetBody.q.passage || ""
        isLight: !AppColors.dark; fontSize: sheetBody.fontSize; fontFamily: "Mukta"; forceFontFamily: true
    }
    HtmlQuestionContentView {
        objectName: "weakQuestionText"
        width: parent.width
        html: sheetBody.q.question || ""
        isLight: !AppColors.dark; fontSize: sheetBody.fontSize; fontFamily: "Mukta"; forceFontFamily: true
    }
    Repeater {
        model: sheetBody.q.options || []
        Rectangle {
            required property var modelData
            objectName: "weakOption" + modelData.n
            width: sheetBody.width
            height: optCol.implicitHeight + 16
            radius: 5
            color: "transparent"
            border.width: 1
            border.color: modelData.right ? "#4CAF50" : modelData.mine ? "#F44336" : "#9E9E9E"
            Rectangle {
                id: disc
                x: 8; y: 8; width: 22; height: 22; radius: 11
                color: modelData.right ? "#4CAF50" : modelData.mine ? "#F44336" : AppColors.surface
                border.width: modelData.right || modelData.mine ? 0 : 1; border.color: "#9E9E9E"
                Text { anchors.centerIn: parent; text: modelData.n; font.pixelSize: 9; color: modelData.right || modelData.mine ? "white" : "#9E9E9E" }
            }
            Column {
                id: optCol
                x: 38; y: 8; width: parent.width - 46
                HtmlQuestionContentView {
                    width: parent.width
                    html: modelData.html
                    isLight: !AppColors.dark; fontSize: sheetBody.fontSize; fontFamily: "Mukta"; forceFontFamily: true
                }
                Text {
                    visible: modelData.label !== ""
                    text: modelData.label
                    font.pixelSize: 12; font.weight: Font.DemiBold
                    color: modelData.right ? "#4CAF50" : "#F44336"
                }
            }
        }
    }
    Text {
        visible: sheetBody.q.hasSolution === true
        topPadding: 18
        text: "Solution"
        font.pixelSize: sheetBody.fontSize; font.weight: Font.DemiBold; color: AppColors.textPrimary
    }
    HtmlQuestionContentView {
        objectName: "weakQuestionSolution"
        visible: sheetBody.q.hasSolution === true
        width: parent.width
        html: visible ? sheetBody.q.solution : ""
        isLight: !AppColors.dark; fontSize: sheetBody.fontSize; fontFamily: "Mukta"; forceFontFamily: true
    }
    Item { width: 1; height: 18 }
}
