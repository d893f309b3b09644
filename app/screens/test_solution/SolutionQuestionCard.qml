import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Zolvani

// One question of a solution screen: number and verdict, the statistics and
// the question's controls, the passage, the question, the options with the
// key and the student's answer, and the solution. `exam` picks the
// exam-screen look; the classic look otherwise.
Flickable {
    id: card
    objectName: "solutionPage" + questionIndex

    property var solution
    property int questionIndex: 0
    property int revision: 0
    property bool exam: false
    property bool isLight: true
    // The field or the button that had the keys has gone: the screen takes them.
    signal keysGiven()
    // Texts follow the language and the section; the rest follows every change.
    readonly property string textKey: solution.selectedLanguage + ":" + solution.sectionIndex + ":" + revision
    readonly property color ink: isLight ? "black" : "white"
    readonly property color green: "#4CAF50"
    readonly property color red: "#F44336"
    readonly property color grey: "#9E9E9E"
    readonly property real textSize: exam ? 16 * solution.zoomScale : 18
    readonly property int kind: (revision, solution.answerType(questionIndex))
    readonly property bool revealed: (revision, solution.showsSolution(questionIndex))
    readonly property string verdict: (revision, solution.solutionType(questionIndex))
    readonly property string percentage: (revision, solution.averagePercentage(questionIndex))

    contentWidth: width
    contentHeight: column.implicitHeight + 90
    clip: true
    boundsBehavior: Flickable.DragAndOvershootBounds
    flickableDirection: Flickable.VerticalFlick

    component Tag: Rectangle {
        property alias text: label.text
        property color ink: "white"
        height: 24
        width: label.implicitWidth + 16
        radius: 4
        Text {
            id: label
            anchors.centerIn: parent
            color: parent.ink
            font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
        }
    }
    component Rule: Rectangle { width: parent ? parent.width : 0; height: 1; color: Qt.rgba(0.62, 0.62, 0.62, 0.5) }
    // A value too long for the line goes below its label and
    // wraps anywhere: a number has no spaces to wrap at.
    component ValueLine: Flow {
        id: valueLine
        property string label
        property string value
        property color valueColor: card.ink
        width: parent.width
        spacing: 6
        Text { text: valueLine.label; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 14; color: card.isLight ? "#424242" : "#E0E0E0" }
        Text {
            width: Math.min(implicitWidth, valueLine.width)
            text: valueLine.value
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            font.family: "Poppins"; font.pixelSize: 15; font.bold: true; color: valueLine.valueColor
        }
    }

    Column {
        id: column
        width: card.width
        spacing: 0

        // --- header
        Item {
            visible: card.exam
            width: parent.width; height: visible ? 40 : 0
            Text {
                objectName: "questionNumber"
                x: 12; anchors.verticalCenter: parent.verticalCenter
                text: "Question " + (card.revision, card.solution.questionNumber(card.questionIndex))
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 16; font.bold: true; color: card.ink
            }
        }
        Rule { visible: card.exam }
        Item {
            width: parent.width; height: 44
            Row {
                x: 12; anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Text {
                    visible: !card.exam
                    anchors.verticalCenter: parent.verticalCenter
                    objectName: "questionNumberClassic"
                    text: "Q. " + (card.revision, card.solution.questionNumber(card.questionIndex))
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 16; font.bold: true; color: card.ink
                }
                Tag {
                    objectName: "verdictTag"
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.verdict
                    color: (card.revision, card.solution.solutionTypeColor(card.questionIndex))
                    ink: card.verdict === "Partial" ? "black" : "white"
                }
                Tag {
                    objectName: "percentTag"
                    visible: card.exam && !card.solution.isTestGenerator && card.percentage !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.percentage + "% answered correctly"
                    color: "#2196F3"
                }
            }
            Tag {
                objectName: "percentTagClassic"
                visible: !card.exam && !card.solution.isTestGenerator && card.percentage !== ""
                anchors.right: parent.right; anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: card.percentage + "% answered correctly"
                color: card.green
            }
        }
        Rule { visible: !card.exam }

        // --- the question's panel (bordered in the exam-screen layout)
        Item {
            width: parent.width
            height: panel.implicitHeight + (card.exam ? 16 : 0)
            Rectangle {
                visible: card.exam
                anchors.fill: parent; anchors.margins: 6
                color: "transparent"; radius: 4
                border.width: 1; border.color: Qt.rgba(0.62, 0.62, 0.62, 0.6)
            }
            Column {
                id: panel
                x: card.exam ? 8 : 0
                y: card.exam ? 8 : 0
                width: parent.width - (card.exam ? 16 : 0)

                // control row
                Item {
                    width: parent.width; height: 44
                    Text {
                        objectName: "statisticsLine"
                        visible: !card.solution.isLoading
                        x: 10; anchors.verticalCenter: parent.verticalCenter
                        text: (card.revision, card.solution.statisticsLine(card.questionIndex))
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 12; color: card.isLight ? "#424242" : "#E0E0E0"
                    }
                    Row {
                        anchors.right: parent.right; anchors.rightMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4
                        // Only the exam-screen layout chooses the language on
                        // the card; the classic one has it in the app bar.
                        Loader {
                            active: card.exam
                            visible: active && !card.solution.isLoading && card.solution.languageList.length > 1
                            anchors.verticalCenter: parent.verticalCenter
                            sourceComponent: SolutionMenuButton {
                                objectName: "cardLanguageChoice"
                                faceIcon: "translate"
                                lineColor: card.isLight ? "black" : "white"
                                entries: card.solution.languageList
                                currentIndex: card.solution.languageList.indexOf(card.solution.selectedLanguage)
                                onChosen: index => card.solution.changeLanguage(card.solution.languageList[index])
                            }
                        }
                        T.ToolButton {
                            objectName: "bookmarkButton"
                            visible: !card.solution.isLoading && card.solution.questionCount > 0
                            width: 36; height: 36
                            focusPolicy: Qt.NoFocus
                            onClicked: card.solution.onTapBookmark()
                            contentItem: Item {
                                SmallLoader { anchors.centerIn: parent; width: 20; height: 20; visible: card.solution.isSavingQuestion }
                                Text {
                                    objectName: "bookmarkIcon"
                                    anchors.centerIn: parent
                                    visible: !card.solution.isSavingQuestion
                                    text: (card.revision, card.solution.isSaved(card.questionIndex)) ? "bookmark" : "bookmark_border"
                                    font.family: "Material Icons Round"; font.pixelSize: 24
                                    color: card.isLight ? "#151F42" : "white"
                                }
                            }
                            background: Item {}
                        }
                        T.ToolButton {
                            id: reportButton
                            objectName: "reportButton"
                            width: 36; height: 36
                            focusPolicy: Qt.NoFocus
                            onClicked: card.solution.reportQuestion()
                            contentItem: Text {
                                text: "report"; font.family: "Material Icons Outlined"; font.pixelSize: 24; color: "#DE2B5F"
                                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                            }
                            background: Item {}
                            C.ToolTip.visible: hovered
                            C.ToolTip.text: "Report"
                        }
                    }
                }
                Rule { visible: !card.exam }

                // passage: made only for a question that has one
                Loader {
                    active: (card.revision, card.solution.hasPassage(card.questionIndex))
                    width: parent.width
                    sourceComponent: Column {
                        Rule { visible: card.exam }
                        HtmlQuestionContentView {
                            objectName: "passageView"
                            width: parent.width
                            html: (card.textKey, card.solution.comprehensiveHtml(card.questionIndex))
                            isLight: card.isLight
                            fontSize: card.textSize
                            fontFamily: "Mukta"; forceFontFamily: true
                            margin: 9
                            // Wide content is scrolled by keys; the ring shows where they go.
                            ZvFocusRing { anchors.margins: 1; cornerRadius: 2 }
                        }
                        Rule { visible: card.exam }
                    }
                }

                HtmlQuestionContentView {
                    objectName: "questionView"
                    width: parent.width
                    html: (card.textKey, card.solution.questionHtml(card.questionIndex))
                    isLight: card.isLight
                    fontSize: card.textSize
                    fontFamily: "Mukta"; forceFontFamily: true
                    margin: 9
                    // Wide content is scrolled by keys; the ring shows where they go.
                    ZvFocusRing { anchors.margins: 1; cornerRadius: 2 }
                }
                Item { width: 1; height: 8 }

                // options
                Repeater {
                    model: card.kind !== 2 ? (card.textKey, card.solution.optionCount(card.questionIndex)) : 0
                    Item {
                        id: optionRow
                        required property int index
                        readonly property int option: index + 1
                        readonly property int optionState: (card.revision, card.solution.optionState(option, card.questionIndex))
                        readonly property color stateColor: optionState === 1 ? card.green : optionState === 2 ? card.red : card.grey
                        width: panel.width
                        height: tile.height + 10
                        Rectangle {
                            id: tile
                            objectName: "optionRow" + optionRow.option
                            property int state: optionRow.optionState
                            x: 10; y: 5
                            width: parent.width - 20
                            height: Math.max(46, optionText.height + 14)
                            radius: card.exam ? 4 : 8
                            color: card.exam ? "transparent"
                                             : optionRow.optionState === 1 ? Qt.rgba(0x4C / 255, 0xAF / 255, 0x50 / 255, 0.2)
                                             : optionRow.optionState === 2 ? Qt.rgba(0xF4 / 255, 0x43 / 255, 0x36 / 255, 0.1)
                                             : Qt.rgba(0x9E / 255, 0x9E / 255, 0x9E / 255, 0.1)
                            border.width: card.exam ? 1 : 0
                            border.color: Qt.rgba(optionRow.stateColor.r, optionRow.stateColor.g, optionRow.stateColor.b, 0.3)
                            clip: true
                            // The classic accent on the left edge.
                            Rectangle {
                                visible: !card.exam && optionRow.optionState !== 0
                                width: 3; height: parent.height
                                color: optionRow.stateColor
                            }
                            Rectangle {
                                id: numberCircle
                                x: 10; anchors.verticalCenter: parent.verticalCenter
                                width: 28; height: 28; radius: 14
                                readonly property bool filled: card.exam && optionRow.optionState !== 0
                                color: filled ? optionRow.stateColor : AppColors.backgroundColor
                                border.width: filled ? 0 : 1
                                border.color: card.grey
                                Text {
                                    anchors.centerIn: parent
                                    text: optionRow.option
                                    color: numberCircle.filled ? "white" : card.grey
                                    font.family: "Poppins"; font.pixelSize: 13; font.bold: true
                                }
                            }
                            Rectangle {
                                id: rule
                                visible: card.exam
                                anchors.left: numberCircle.right; anchors.leftMargin: 8
                                width: 1; height: parent.height - 12
                                anchors.verticalCenter: parent.verticalCenter
                                color: Qt.rgba(0.62, 0.62, 0.62, 0.6)
                            }
                            HtmlQuestionContentView {
                                id: optionText
                                anchors.left: card.exam ? rule.right : numberCircle.right
                                anchors.leftMargin: 8
                                anchors.right: mark.left
                                anchors.rightMargin: 4
                                anchors.verticalCenter: parent.verticalCenter
                                html: (card.textKey, card.solution.optionHtml(optionRow.option, card.questionIndex))
                                isLight: card.isLight
                                fontSize: card.textSize
                                fontFamily: "Mukta"; forceFontFamily: true
                                inlineImages: true
                                // Wide content is scrolled by keys; the ring shows where they go.
                                ZvFocusRing { anchors.margins: 1; cornerRadius: 2 }
                            }
                            Text {
                                id: mark
                                objectName: "optionMark"
                                anchors.right: parent.right; anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                width: card.exam ? 0 : 24
                                visible: !card.exam && optionRow.optionState !== 0
                                text: optionRow.optionState === 1 ? "check_box" : "close"
                                color: optionRow.stateColor
                                font.family: "Material Icons Round"; font.pixelSize: 22
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: card.solution.onTapOption(optionRow.option, card.questionIndex)
                            }
                        }
                    }
                }
                // A numerical question: the student's value and the key's; in
                // re-attempt mode a field to type a value and check it. Built
                // only for such a question: most pages never show it.
                Loader {
                    active: card.kind === 2
                    x: 12
                    width: parent.width - 24
                    // The page made again for a question without the field
                    // (another section's): keys left in this empty place
                    // would reach nothing.
                    onActiveChanged: if (!active && activeFocus) card.keysGiven()
                    sourceComponent: numericAnswer
                }
                Item { width: 1; height: 10 }

                // solution title row
                Item {
                    width: parent.width; height: 40
                    Text {
                        objectName: "solutionTitle"
                        visible: card.revealed
                        x: 12; anchors.verticalCenter: parent.verticalCenter
                        text: card.exam ? "Solution" : "Explanation"
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 16; font.bold: true; color: card.ink
                    }
                    // Only while the solution is hidden (a re-attempt).
                    Loader {
                        active: !card.revealed
                        x: 8; anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: T.Button {
                            objectName: "viewSolutionButton"
                            implicitWidth: implicitContentWidth + leftPadding + rightPadding
                            height: 34
                            focusPolicy: Qt.NoFocus
                            onClicked: card.solution.viewSolution(card.questionIndex)
                            contentItem: Row {
                                spacing: 6
                                leftPadding: 10; rightPadding: 12
                                Text { anchors.verticalCenter: parent.verticalCenter; text: "visibility"; font.family: "Material Icons Round"; font.pixelSize: 18; color: "#2196F3" }
                                Text { anchors.verticalCenter: parent.verticalCenter; text: "View Solution"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: "#2196F3" }
                            }
                            background: Rectangle { radius: 17; color: "transparent"; border.width: 1; border.color: "#2196F3" }
                        }
                    }
                }
                Item {
                    id: solutionArea
                    visible: card.revealed
                    width: parent.width
                    height: visible ? solutionView.height + (card.exam ? 0 : 16) : 0
                    Rectangle {
                        visible: !card.exam
                        x: 8; width: parent.width - 16; height: parent.height
                        radius: 8
                        color: card.isLight ? Qt.rgba(0x21 / 255, 0x96 / 255, 0xF3 / 255, 0.1) : Qt.rgba(0x9E / 255, 0x9E / 255, 0x9E / 255, 0.1)
                        clip: true
                        Rectangle { width: 3; height: parent.height; color: "#2196F3" }
                    }
                    HtmlQuestionContentView {
                        id: solutionView
                        objectName: "solutionView"
                        x: card.exam ? 0 : 12
                        y: card.exam ? 0 : 8
                        width: parent.width - (card.exam ? 0 : 24)
                        html: solutionArea.visible ? (card.textKey, card.solution.solutionHtml(card.questionIndex)) : ""
                        isLight: card.isLight
                        fontSize: card.textSize
                        fontFamily: "Mukta"; forceFontFamily: true
                        margin: 9
                        // Wide content is scrolled by keys; the ring shows where they go.
                        ZvFocusRing { anchors.margins: 1; cornerRadius: 2 }
                    }
                }
            }
        }
    }
    Component {
        id: numericAnswer
        Column {
            objectName: "numericAnswer"
            spacing: 8
            readonly property string mine: (card.revision, card.solution.studentValue(card.questionIndex))
            readonly property string key: (card.revision, card.solution.correctValue(card.questionIndex))
            readonly property bool asking: card.solution.isReAttempt && !card.revealed
            // Once checked, the field and its button hide; keys left on them
            // would reach nothing the student can see.
            onAskingChanged: if (!asking && (valueInput.activeFocus || checkButton.activeFocus)) card.keysGiven()
            ValueLine {
                objectName: "studentValue"
                visible: !parent.asking
                label: "Your answer:"
                value: parent.mine !== "" ? parent.mine : "Not answered"
                readonly property int state: (card.revision, card.solution.valueState(card.questionIndex))
                valueColor: parent.mine === "" ? card.grey : state === 1 ? card.green : state === 2 ? card.red : card.ink
            }
            ValueLine {
                objectName: "correctValue"
                visible: parent.key !== ""
                label: "Correct answer:"
                value: parent.key
                valueColor: card.green
            }
            Row {
                visible: parent.asking
                spacing: 8
                Rectangle {
                    width: Math.min(220, card.width - 140); height: 40; radius: 6
                    color: "transparent"
                    border.width: valueInput.activeFocus ? 2 : 1
                    border.color: valueInput.activeFocus ? AppColors.accentBlue : card.grey
                    TextInput {
                        id: valueInput
                        objectName: "valueInput"
                        anchors.fill: parent; anchors.margins: 10
                        verticalAlignment: TextInput.AlignVCenter
                        activeFocusOnTab: true
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        validator: RegularExpressionValidator { regularExpression: /-?[0-9]*[.]?[0-9]*/ }
                        font.family: "Poppins"; font.pixelSize: 15
                        color: card.ink
                        // A held Return sends once.
                        TapKeys.enabled: true
                        onAccepted: card.solution.checkValue(card.questionIndex, text)
                        Text {
                            visible: valueInput.text === ""
                            text: "Type your answer"
                            font: valueInput.font
                            color: card.grey
                        }
                    }
                }
                T.Button {
                    id: checkButton
                    objectName: "checkValueButton"
                    height: 40
                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                    leftPadding: 16; rightPadding: 16
                    focusPolicy: Qt.TabFocus
                    TapKeys.onTapped: clicked()
                    onClicked: card.solution.checkValue(card.questionIndex, valueInput.text)
                    contentItem: Text {
                        text: "Check"; color: "white"
                        font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle { radius: 6; color: "#2196F3" }
                    ZvFocusRing { cornerRadius: 6 }
                }
            }
        }
    }
}
