import QtQuick
import QtQuick.Templates as T
import Zolvani

// One question of the current section: number, bookmark and report; the
// passage; the question; the option tiles or the numeric keypad.
Flickable {
    id: page
    objectName: "questionPage" + questionIndex

    property var testState
    property int questionIndex: 0
    property int revision: 0
    property bool isLight: true
    // The question's content (passage, question, options or keypad) is
    // made only while this is set; the page's frame is cheap.
    property bool built: true
    readonly property int kind: (revision, testState.answerKind(questionIndex))
    // The pages are kept when the next section has as many questions: the
    // texts follow the section as well as the language.
    readonly property string language: testState.selectedLanguage + ":" + testState.sectionIndex
    readonly property bool current: questionIndex === testState.questionIndex

    contentWidth: width
    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick

    Column {
        id: column
        width: page.width
        spacing: 0

        Item {
            width: parent.width
            height: 44
            Text {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: "No. " + (page.questionIndex + 1)
                font.bold: true
                font.pixelSize: 16
                color: page.isLight ? "black" : "white"
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                T.ToolButton {
                    objectName: "bookmarkButton"
                    width: 36; height: 36
                    // Only the page on screen is in the Tab order.
                    focusPolicy: page.current ? Qt.TabFocus : Qt.NoFocus
                    TapKeys.onTapped: clicked()
                    onClicked: page.testState.onTapBookmark(page.questionIndex)
                    contentItem: Item {
                        SmallLoader { anchors.centerIn: parent; visible: page.testState.bookmarkBusy }
                        Text {
                            anchors.centerIn: parent
                            visible: !page.testState.bookmarkBusy
                            objectName: "bookmarkIcon"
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
                    onClicked: page.testState.onTapReport(page.questionIndex)
                    contentItem: Text {
                        text: "report"; font.family: "Material Icons Outlined"; font.pixelSize: 24; color: "#DE2B5F"
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    }
                    background: Item {}
                    ZvFocusRing { cornerRadius: 16 }
                }
            }
        }
        Rectangle { width: parent.width; height: 1; color: "#9E9E9E" }

        HtmlQuestionContentView {
            objectName: "passageView"
            visible: (page.language, page.testState.hasPassage(page.questionIndex))
            width: parent.width
            html: visible && page.built ? (page.language, page.testState.comprehensiveHtml(page.questionIndex)) : ""
            isLight: page.isLight
            fontSize: 18
            fontFamily: "Mukta"
            forceFontFamily: true
            margin: 9
            // Wide content is scrolled by keys; the ring shows where they go.
            ZvFocusRing { anchors.margins: 1; cornerRadius: 2 }
        }
        HtmlQuestionContentView {
            objectName: "questionView"
            width: parent.width
            html: page.built ? (page.language, page.testState.questionHtml(page.questionIndex)) : ""
            isLight: page.isLight
            fontSize: 18
            fontFamily: "Mukta"
            forceFontFamily: true
            leftMargin: 9; topMargin: 9; rightMargin: 9; bottomMargin: 0
            // Wide content is scrolled by keys; the ring shows where they go.
            ZvFocusRing { anchors.margins: 1; cornerRadius: 2 }
        }

        Repeater {
            model: !page.built || page.kind === 2 ? 0 : (page.language, page.testState.optionCount(page.questionIndex))
            Item {
                width: column.width
                height: tile.height + 16
                Rectangle {
                    id: tile
                    objectName: "optionTile" + (index + 1)
                    readonly property bool chosen: (page.revision, page.testState.isAnsweredForOptional(index + 1, page.questionIndex))
                    x: 12
                    y: 16
                    width: parent.width - 24
                    height: Math.max(48, optionText.height + 16)
                    radius: 5
                    color: chosen ? Qt.rgba(0x21 / 255, 0x96 / 255, 0xF3 / 255, 0.2)
                                  : (page.isLight ? "white" : Qt.rgba(0x9E / 255, 0x9E / 255, 0x9E / 255, 0.3))
                    border.width: 1
                    border.color: chosen && page.isLight ? "#151F42" : Qt.rgba(0x9E / 255, 0x9E / 255, 0x9E / 255, 0.3)
                    Text {
                        id: radio
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: tile.chosen ? "radio_button_checked" : "radio_button_unchecked"
                        font.family: "Material Icons Round"; font.pixelSize: 22
                        color: tile.chosen ? "#2196F3" : (page.isLight ? "#151F42" : "white")
                    }
                    HtmlQuestionContentView {
                        id: optionText
                        anchors.left: radio.right
                        anchors.leftMargin: 8
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        html: (page.language, page.testState.optionHtml(index + 1, page.questionIndex))
                        isLight: page.isLight
                        fontSize: 18
                        fontFamily: "Mukta"
                        forceFontFamily: true
                        inlineImages: true
                        // Wide content is scrolled by keys; the ring shows where they go.
                        ZvFocusRing { anchors.margins: 1; cornerRadius: 2 }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: page.testState.onTapOption(index + 1, page.questionIndex)
                    }
                }
            }
        }

        // The numeric keypad.
        Column {
            visible: page.kind === 2
            width: parent.width
            topPadding: 16
            spacing: 8
            Rectangle {
                objectName: "keypadDisplay"
                x: 12
                width: parent.width - 24
                height: 44
                radius: 5
                color: Qt.rgba(0x9E / 255, 0x9E / 255, 0x9E / 255, 0.4)
                Text {
                    objectName: "keypadEntry"
                    anchors.fill: parent
                    anchors.margins: 10
                    verticalAlignment: Text.AlignVCenter
                    text: (page.revision, page.current ? page.testState.keypadEntry : page.testState.keyboardText(page.questionIndex))
                    color: "black"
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
                    spacing: Math.max(8, (page.width - 24 - 3 * 80) / 4)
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
                            background: Rectangle {
                                radius: 5
                                color: (page.revision, page.testState.keyboardBgColor(key.modelData))
                            }
                        }
                    }
                }
            }
        }

        Item { width: 1; height: 101 }
    }
}
