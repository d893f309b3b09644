import QtQuick
import QtQuick.Templates as T
import Zolvani

// One question of the attempt as the student met it: passage, question,
// options with the student's and the right answer marked, and the solution,
// in English or Hindi. The header stays while the body scrolls.
Item {
    id: sheetBody
    objectName: "weakQuestionSheet"
    property var sheet
    property var analysisState
    property string questionId
    property int number: 0
    // "EN" or "HI"; every opening starts in English.
    property string language: "EN"
    readonly property bool hindi: language === "HI"
    readonly property real windowWidth: Window.window ? Window.window.width : 400
    readonly property real windowHeight: Window.window ? Window.window.height : 800
    readonly property var q: analysisState ? analysisState.questionDetails(questionId, hindi, windowWidth, windowHeight) : ({})
    readonly property real fontSize: Math.max(13, Math.min(17, windowWidth / 25))
    readonly property real deviceRatio: q.deviceRatio || 1
    readonly property bool light: !AppColors.dark
    // The sheet frame's own top and bottom insets around this content.
    readonly property real frameInsets: 36
    width: parent ? parent.width : 360
    implicitHeight: Math.min(windowHeight * 0.9 - frameInsets, header.height + divider.height + column.implicitHeight)
    height: implicitHeight

    // The body back at its top, then the other language.
    function changedDropDownItemLanguage(lang) {
        ZvKit.play(scrollToTop)
        language = lang
    }

    Component.onCompleted: TexRenderingService.prewarm()
    onSheetChanged: {
        if (!sheet) return
        // At most 720 wide and centred; the frame paints the rounded top.
        sheet.width = Qt.binding(() => Math.min(720, sheet.parent ? sheet.parent.width : 400))
        sheet.x = Qt.binding(() => ((sheet.parent ? sheet.parent.width : 400) - sheet.width) / 2)
        sheet.surfaceColor = Qt.binding(() => AppColors.dark ? AppColors.surface : AppColors.card)
        sheet.height = Qt.binding(() => sheetBody.implicitHeight + sheetBody.frameInsets)
    }

    NumberAnimation {
        id: scrollToTop
        target: body; property: "contentY"
        to: body.originY; duration: 1; easing.type: Easing.InOutQuad
    }

    Column {
        id: header
        width: parent.width
        spacing: 6
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 36; height: 4; radius: 2; color: AppColors.borderLight
        }
        Item {
            width: parent.width; height: 44
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - actions.width - 8
                elide: Text.ElideRight
                text: "Question " + sheetBody.number
                font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.ExtraBold; color: AppColors.textPrimary
            }
            Row {
                id: actions
                anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                T.AbstractButton {
                    objectName: "weakQuestionLanguage"
                    visible: sheetBody.q.hasHindi === true
                    anchors.verticalCenter: parent.verticalCenter
                    height: 32; implicitWidth: langText.implicitWidth + 16
                    Accessible.role: Accessible.Button
                    Accessible.name: langText.text
                    onClicked: sheetBody.changedDropDownItemLanguage(sheetBody.hindi ? "EN" : "HI")
                    ZvFocusRing { cornerRadius: 8 }
                    contentItem: Text {
                        id: langText
                        text: sheetBody.hindi ? "English" : "हिंदी"
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                        color: AppColors.dark ? "#FFD400" : "#8A6420"
                    }
                }
                ZvHeaderButton {
                    objectName: "weakQuestionClose"
                    semanticLabel: "Close"
                    onTap: sheetBody.sheet.done(undefined)
                    Rectangle {
                        anchors.centerIn: parent
                        width: 36; height: 36; radius: 18
                        color: AppColors.softBg
                        Text { anchors.centerIn: parent; text: "close"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary }
                    }
                }
            }
        }
    }
    Rectangle { id: divider; anchors.top: header.bottom; width: parent.width; height: 1; color: AppColors.borderLight }

    Flickable {
        id: body
        objectName: "weakQuestionBody"
        anchors.top: divider.bottom; anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        contentHeight: column.implicitHeight
        interactive: contentHeight > height

        Column {
            id: column
            x: 5 * sheetBody.deviceRatio
            width: body.width - x - 9 * sheetBody.deviceRatio
            spacing: 8

            HtmlQuestionContentView {
                objectName: "weakQuestionPassage"
                visible: sheetBody.q.isPassage === true
                width: parent.width
                leftMargin: 9; rightMargin: 9; topMargin: 11
                html: visible ? (sheetBody.q.passage || "") : ""
                isLight: sheetBody.light; fontSize: sheetBody.fontSize; fontFamily: "Mukta"; forceFontFamily: true
            }
            HtmlQuestionContentView {
                objectName: "weakQuestionText"
                width: parent.width
                leftMargin: 9; rightMargin: 9; topMargin: 9
                html: sheetBody.q.question || ""
                isLight: sheetBody.light; fontSize: sheetBody.fontSize; fontFamily: "Mukta"; forceFontFamily: true
            }
            Repeater {
                model: sheetBody.q.options || []
                Rectangle {
                    required property var modelData
                    objectName: "weakOption" + modelData.n
                    width: column.width
                    height: Math.max(optCol.implicitHeight, disc.height) + 16
                    radius: 5
                    color: "transparent"
                    border.width: 1
                    border.color: modelData.right ? "#4CAF50" : modelData.mine ? "#F44336" : "#9E9E9E"
                    Rectangle {
                        id: disc
                        readonly property bool marked: modelData.right || modelData.mine
                        x: 8; y: 8
                        width: discText.implicitHeight + 12 * sheetBody.deviceRatio; height: width; radius: width / 2
                        color: modelData.right ? "#4CAF50" : modelData.mine ? "#F44336" : AppColors.backgroundColor
                        border.width: marked ? 0 : 1; border.color: "#9E9E9E"
                        Text { id: discText; anchors.centerIn: parent; text: modelData.n; textFormat: Text.PlainText; font.pixelSize: 9; color: disc.marked ? "white" : "#9E9E9E" }
                    }
                    Column {
                        id: optCol
                        x: disc.x + disc.width + 8; y: 8; width: parent.width - x - 8
                        HtmlQuestionContentView {
                            width: parent.width
                            html: modelData.html
                            inlineImages: true
                            isLight: sheetBody.light; fontSize: sheetBody.fontSize; fontFamily: "Mukta"; forceFontFamily: true
                        }
                        Text {
                            objectName: "weakOptionLabel" + modelData.n
                            visible: modelData.label !== ""
                            text: modelData.label
                            textFormat: Text.PlainText
                            font.pixelSize: 12; font.weight: Font.DemiBold
                            color: modelData.right ? "#4CAF50" : "#F44336"
                        }
                    }
                }
            }
            Column {
                visible: sheetBody.q.hasSolution === true
                width: parent.width
                topPadding: 18 * sheetBody.deviceRatio
                spacing: 4
                Text {
                    objectName: "weakQuestionSolutionHeading"
                    text: "Solution"
                    font.pixelSize: sheetBody.fontSize; font.weight: Font.DemiBold; color: AppColors.textPrimary
                }
                Rectangle { width: parent.width; height: 1; color: "#9E9E9E"; opacity: 0.5 }
                HtmlQuestionContentView {
                    objectName: "weakQuestionSolution"
                    width: parent.width
                    leftMargin: 9; rightMargin: 9; topMargin: 9; bottomMargin: 9
                    html: parent.visible ? sheetBody.q.solution : ""
                    isLight: sheetBody.light; fontSize: sheetBody.fontSize; fontFamily: "Mukta"; forceFontFamily: true
                }
            }
            Item { width: 1; height: 18 * sheetBody.deviceRatio }
        }
    }
}
