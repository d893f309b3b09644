import QtQuick
import QtQuick.Templates as T
import Zolvani

// One question of the exam layout: the number and the time left, the
// language, bookmark and report controls, the passage, the question, and
// the options or the numeric keypad, over the student's watermark.
Flickable {
    id: page
    objectName: "examQuestionPage" + questionIndex

    property var testState
    property int questionIndex: 0
    property int revision: 0
    property bool isLight: true
    // The question's content (passage, question, options or keypad) is
    // made only while this is set; the page's frame is cheap.
    property bool built: true
    readonly property real zoom: testState.zoom
    readonly property int kind: (revision, testState.answerKind(questionIndex))
    readonly property string language: testState.selectedLanguage + ":" + testState.sectionIndex
    readonly property bool current: questionIndex === testState.questionIndex
    readonly property color ink: isLight ? "black" : "white"
    readonly property color line: isLight ? "#D4CAB6" : "white"
    readonly property bool paused: testState.paused

    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick

    WatermarkPainter {
        objectName: "watermark"
        width: page.width
        height: page.contentHeight
        text: page.testState.watermarkText
        z: -1
    }

    Column {
        id: column
        width: page.width
        spacing: 0

        Item {
            width: parent.width
            height: 48
            Text {
                objectName: "questionNumberText"
                anchors.left: parent.left; anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: "Question " + (page.questionIndex + 1)
                font.bold: true; font.pixelSize: 16
                color: page.ink
            }
            Row {
                id: remaining
                objectName: "remainingPhrase"
                anchors.right: parent.right; anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                readonly property var phrase: page.testState.remainingPhrase(TimerProvider.remainingSeconds)
                // Counted, not listed: each second brings a new phrase, and a
                // list would make its words anew every second of the test.
                Repeater {
                    model: remaining.phrase.length
                    Text {
                        required property int index
                        readonly property var piece: remaining.phrase[index] || ({})
                        text: piece.text || ""
                        font.pixelSize: 22 * Math.min(1, page.width / 480)
                        color: piece.number ? "#F44336" : (page.isLight ? "#0000FF" : "white")
                    }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: page.line }

        Rectangle {
            x: 8
            width: parent.width - 16
            height: box.implicitHeight
            color: "transparent"
            border.width: 1
            border.color: page.line
            Column {
                id: box
                width: parent.width
                Item { width: 1; height: 8 }
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    spacing: 8
                    height: 36
                    ZvTestLanguageToggle {
                        objectName: "languagePicker"
                        visible: !page.testState.isLoading && page.testState.hasHindi && page.testState.isQuestionAvailable
                        anchors.verticalCenter: parent.verticalCenter
                        enabled: !page.paused
                        tabStop: page.current
                        languages: page.testState.languageList.map(v => ({ value: v, label: v }))
                        selected: page.testState.selectedLanguage
                        onChanged: value => page.testState.changeLanguage(value)
                    }
                    T.ToolButton {
                        objectName: "bookmarkButton"
                        width: 36; height: 36
                        // Only the page on screen is in the Tab order.
                        focusPolicy: page.current ? Qt.TabFocus : Qt.NoFocus
                        TapKeys.onTapped: clicked()
                        Accessible.name: (page.revision, page.testState.isSaved(page.questionIndex)) ? "Remove bookmark" : "Bookmark question"
                        onClicked: if (!page.testState.bookmarkBusy) page.testState.onTapBookmark(page.questionIndex)
                        contentItem: Item {
                            SmallLoader { anchors.centerIn: parent; visible: page.testState.bookmarkBusy }
                            Text {
                                objectName: "bookmarkIcon"
                                anchors.centerIn: parent
                                visible: !page.testState.bookmarkBusy
                                text: (page.revision, page.testState.isSaved(page.questionIndex)) ? "bookmark" : "bookmark_border"
                                font.family: "Material Icons Round"; font.pixelSize: 24
                                color: page.isLight ? "#151F42" : "white"
                            }
                        }
                        background: Item {}
                        ZvFocusRing { cornerRadius: 16 }
                    }
                    T.ToolButton {
                        objectName: "reportButton"
                        width: 36; height: 36
                        // Only the page on screen is in the Tab order.
                        focusPolicy: page.current ? Qt.TabFocus : Qt.NoFocus
                        TapKeys.onTapped: clicked()
                        Accessible.name: "Report question"
                        onClicked: page.testState.onTapReport(page.questionIndex)
                        contentItem: Text {
                            text: "report"; font.family: "Material Icons Outlined"; font.pixelSize: 24; color: "#DE2B5F"
                            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        }
                        background: Item {}
                        ZvFocusRing { cornerRadius: 16 }
                    }
                }
                Rectangle { width: parent.width; height: 1; color: page.line }

                HtmlQuestionContentView {
                    objectName: "passageView"
                    visible: (page.language, page.testState.hasPassage(page.questionIndex))
                    width: parent.width
                    html: visible && page.built ? (page.language, page.testState.comprehensiveHtml(page.questionIndex)) : ""
                    isLight: page.isLight
                    fontSize: 16
                    contentScale: page.zoom
                    fontFamily: "Mukta"
                    forceFontFamily: true
                    leftMargin: 8; topMargin: 8; rightMargin: 8; bottomMargin: 0
                    // Wide content is scrolled by keys; the ring shows where they go.
                    ZvFocusRing { anchors.margins: 1; cornerRadius: 2 }
                }
                Rectangle {
                    visible: (page.language, page.testState.hasPassage(page.questionIndex))
                    width: parent.width; height: 1; color: page.line
                }
                HtmlQuestionContentView {
                    objectName: "questionView"
                    width: parent.width
                    html: page.built ? (page.language, page.testState.questionHtml(page.questionIndex)) : ""
                    isLight: page.isLight
                    fontSize: 16
                    contentScale: page.zoom
                    fontFamily: "Mukta"
                    forceFontFamily: true
                    leftMargin: 8; topMargin: 8; rightMargin: 8; bottomMargin: 0
                    // Wide content is scrolled by keys; the ring shows where they go.
                    ZvFocusRing { anchors.margins: 1; cornerRadius: 2 }
                }
                Item { width: 1; height: 8 }

                Repeater {
                    model: page.built && (page.kind === 1 || page.kind === 3) ? (page.language, page.testState.optionCount(page.questionIndex)) : 0
                    Item {
                        id: optionRow
                        objectName: "optionRow" + (index + 1)
                        readonly property bool chosen: (page.revision, page.testState.isAnsweredForOptional(index + 1, page.questionIndex))
                        width: box.width
                        height: Math.max(44, optionText.height + 12)
                        Rectangle { width: parent.width; height: 1; color: page.line }
                        Rectangle {
                            id: radio
                            objectName: "optionRadio" + (index + 1)
                            x: 10
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14 * page.zoom; height: width; radius: width / 2
                            color: "transparent"
                            border.width: 2
                            border.color: optionRow.chosen ? (page.isLight ? "#151F42" : "white") : "#9E9E9E"
                            Rectangle {
                                anchors.centerIn: parent
                                visible: optionRow.chosen
                                width: parent.width / 2; height: width; radius: width / 2
                                color: page.isLight ? "#151F42" : "white"
                            }
                        }
                        Rectangle {
                            x: radio.x + radio.width + 10
                            width: 1; height: parent.height; color: page.line
                        }
                        HtmlQuestionContentView {
                            id: optionText
                            anchors.left: radio.right; anchors.leftMargin: 20
                            anchors.right: parent.right; anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            html: (page.language, page.testState.optionHtml(index + 1, page.questionIndex))
                            isLight: page.isLight
                            fontSize: 16
                            contentScale: page.zoom
                            fontFamily: "Mukta"
                            forceFontFamily: true
                            inlineImages: true
                            // Wide content is scrolled by keys; the ring shows where they go.
                            ZvFocusRing { anchors.margins: 1; cornerRadius: 2 }
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: !page.paused
                            onClicked: page.testState.onTapOption(index + 1, page.questionIndex)
                        }
                    }
                }

                Column {
                    visible: page.kind === 2
                    width: parent.width
                    topPadding: 12
                    bottomPadding: 12
                    spacing: 8
                    Rectangle {
                        objectName: "keypadDisplay"
                        x: 12
                        width: parent.width - 24
                        height: 44
                        color: Qt.rgba(0x9E / 255, 0x9E / 255, 0x9E / 255, 0.4)
                        Text {
                            objectName: "keypadEntry"
                            anchors.fill: parent
                            anchors.margins: 10
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: (page.revision, page.current ? page.testState.keypadEntry : page.testState.keyboardText(page.questionIndex))
                            color: page.ink
                            font.pixelSize: 18
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                    // Keys only on a numeric question's page.
                    Repeater {
                        model: page.built && page.kind === 2 ? [["1", "2", "3"], ["4", "5", "6"], ["7", "8", "9"], [".", "0", "+/-"], ["CE", "DEL", ""]] : []
                        Row {
                            required property var modelData
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: Math.max(8, (box.width - 24 - 3 * 80) / 4)
                            Repeater {
                                model: parent.modelData
                                T.Button {
                                    id: key
                                    required property string modelData
                                    objectName: "keypadKey_" + (modelData === "" ? "blank" : modelData)
                                    width: 80; height: 40
                                    focusPolicy: Qt.NoFocus
                                    text: modelData
                                    onClicked: page.testState.onKeypadKey(modelData, page.questionIndex)
                                    contentItem: Text {
                                        text: key.text; color: "white"; font.pixelSize: 16; font.bold: true
                                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                    }
                                    background: Rectangle { color: (page.revision, page.testState.keyboardBgColor(key.modelData)) }
                                }
                            }
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 80 }
    }
}
