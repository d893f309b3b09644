import QtQuick
import QtQuick.Templates as T
import Zolvani

// One wallet question full screen in English or Hindi: the passage of a
// comprehension question, the question, its options with the right one
// marked, and the solution.
Rectangle {
    id: screen
    objectName: "showQuestionDetailsScreen"
    property var zvRouteKey: 0
    property string questionNumber: ""
    property var question
    property bool isEnglish: true
    color: AppColors.backgroundColor
    focus: true
    T.StackView.onActivated: forceActiveFocus()

    QuestionDetailsState {
        id: details
        objectName: "questionDetailsState"
        question: screen.question
        language: screen.isEnglish ? "EN" : "HI"
    }
    Component.onCompleted: TexRenderingService.prewarm()

    ZvAppHeader {
        id: header
        objectName: "questionDetailsHeader"
        width: parent.width
        title: "Question " + screen.questionNumber
        onBack: AppRouter.maybePop()
        actions: [
            ZvTestLanguageToggle {
                objectName: "questionDetailsLanguage"
                languages: [{ value: "EN", label: "EN" }, { value: "HI", label: "हि" }]
                selected: details.language
                onChanged: value => {
                    // Back to the top first, so the new texts start from their beginning.
                    body.contentY = body.originY
                    details.language = value
                }
            }
        ]
    }

    Flickable {
        id: body
        objectName: "questionDetailsBody"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentHeight: content.implicitHeight + 4 + 24
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        Column {
            id: content
            x: 16; y: 4
            width: body.width - 32

            Rectangle {
                objectName: "questionDetailsPassage"
                visible: details.passageShown
                width: parent.width
                height: visible ? passageView.height + 16 : 0
                radius: 10
                color: AppColors.softBg
                HtmlQuestionContentView {
                    id: passageView
                    x: 8; y: 8; width: parent.width - 16
                    html: details.passageShown ? details.passage : ""
                    isLight: !AppColors.dark; fontSize: 16; fontFamily: "Mukta"; forceFontFamily: true
                }
            }
            Item { visible: details.passageShown; width: 1; height: 12 }

            HtmlQuestionContentView {
                objectName: "questionDetailsQuestion"
                width: parent.width
                html: details.questionText
                isLight: !AppColors.dark; fontSize: 16; fontFamily: "Mukta"; forceFontFamily: true
            }

            Item { visible: options.count > 0; width: 1; height: 14 }
            ZvQuestionOptionList {
                id: options
                objectName: "questionDetailsOptions"
                visible: count > 0
                width: parent.width
                count: details.options.length
                feedback: "review"
                correctIndex: details.correctIndex >= 0 ? details.correctIndex : null
                optionContent: Component {
                    HtmlQuestionContentView {
                        property int optionIndex: 0
                        html: details.options[optionIndex] || ""
                        inlineImages: true
                        isLight: !AppColors.dark; fontSize: 16; fontFamily: "Mukta"; forceFontFamily: true
                    }
                }
            }

            Item { visible: details.solutionShown; width: 1; height: 16 }
            ZvExplanationBox {
                objectName: "questionDetailsSolution"
                visible: details.solutionShown
                width: parent.width
                title: "Solution"
                HtmlQuestionContentView {
                    width: parent ? parent.width : 0
                    html: details.solutionShown ? details.solution : ""
                    isLight: !AppColors.dark; fontSize: 16; fontFamily: "Mukta"; forceFontFamily: true
                }
            }
        }
    }
}
