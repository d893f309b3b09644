import QtQuick
import QtQuick.Templates as T
import Zolvani

// One story: its picture, then (or beside it, on a wide window) the text
// that scrolls, over a bar with the exam fact, the quiz and the actions.
Item {
    id: page
    required property var story
    required property int pageIndex
    property CurrentAffairsScreenState holder
    property bool beside: false
    property real topInset: 76
    property real bottomExtra: 0
    property bool quizAction: false
    property bool quizAttempted: false
    readonly property alias text: flick
    readonly property bool hasFact: page.story.fact !== undefined && page.story.fact !== null
    property bool factOpen: false
    objectName: "caStoryPage" + pageIndex

    Rectangle {
        id: picture
        x: page.beside ? 16 : 0
        y: page.beside ? page.topInset + 12 : 0
        width: page.beside ? page.width / 2 - 24 : page.width
        height: page.beside ? page.height - page.topInset - 28 : page.height * 0.42
        radius: page.beside ? 20 : 0
        clip: true
        gradient: Gradient {
            GradientStop { position: 0; color: "#6B6259" }
            GradientStop { position: 1; color: "#2B2622" }
        }
        Text {
            anchors.centerIn: parent
            text: "newspaper"
            font.family: "Material Icons Round"; font.pixelSize: 40
            color: Qt.rgba(1, 1, 1, 0.25)
        }
        ExtendedNetworkImage {
            anchors.fill: parent
            visible: (page.story.imageUrl ?? "") !== ""
            url: page.story.imageUrl ?? ""
            fit: CachedNetworkImage.Cover
            decodeWidth: Math.max(1, width)
            errorComponent: Component { Item {} }
            Accessible.name: page.story.title
        }
        Row {
            anchors { left: parent.left; bottom: parent.bottom; margins: 14 }
            spacing: 10
            Rectangle {
                anchors.bottom: parent.bottom
                radius: 10
                height: 24
                width: categoryText.implicitWidth + 20
                color: CaLook.topicColor(page.story.category)
                visible: page.story.category !== ""
                Text {
                    id: categoryText
                    anchors.centerIn: parent
                    text: page.story.category
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold
                    color: "white"
                }
            }
            Text {
                text: page.story.dayOfMonth
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 30; font.weight: Font.ExtraBold
                color: "white"
            }
            Column {
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 5
                Text { textFormat: Text.PlainText; text: page.story.month; color: "white"; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold }
                Text { textFormat: Text.PlainText; text: page.story.year; color: Qt.rgba(1, 1, 1, 0.8); font.family: "Poppins"; font.pixelSize: 10 }
            }
        }
        Text {
            visible: (page.story.imageCredit ?? "") !== ""
            anchors { right: parent.right; bottom: parent.bottom; margins: 10 }
            text: page.story.imageCredit ?? ""
            textFormat: Text.PlainText
            font.family: "Poppins"; font.pixelSize: 10
            color: Qt.rgba(1, 1, 1, 0.8)
        }
    }

    Item {
        id: pane
        x: page.beside ? page.width / 2 : 0
        y: page.beside ? page.topInset : picture.height
        width: page.beside ? page.width / 2 : page.width
        height: page.height - y

        Flickable {
            id: flick
            objectName: "caStoryText"
            readonly property real side: page.beside ? 18 : Math.max(18, (pane.width - 680) / 2)
            property real lastOvershoot: 0
            anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bar.top }
            clip: true
            contentHeight: column.implicitHeight + 24 + page.bottomExtra
            boundsBehavior: Flickable.DragOverBounds
            boundsMovement: Flickable.StopAtBounds
            onDraggingChanged: if (dragging) page.holder.storyDragStarted(atYBeginning, atYEnd)
            onVerticalOvershootChanged: {
                if (dragging && verticalOvershoot !== 0) page.holder.storyOverscroll(page.pageIndex, verticalOvershoot)
                if (verticalOvershoot > 0 && page.pageIndex === page.holder.storyCount) page.holder.lastStoryEnded()
            }
            onMovementEnded: if (atYEnd && contentHeight > height && page.pageIndex === page.holder.storyCount)
                                 page.holder.lastStoryEnded()

            Column {
                id: column
                x: flick.side
                y: 18
                width: flick.width - 2 * flick.side
                spacing: 12
                Column {
                    visible: page.story.exams.length > 0
                    width: parent.width
                    spacing: 6
                    Text {
                        text: "Useful for"
                        font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold
                        color: AppColors.textTertiary
                    }
                    Flow {
                        width: parent.width
                        spacing: 6
                        Repeater {
                            model: page.story.exams
                            Rectangle {
                                required property var modelData
                                height: 26
                                radius: 13
                                width: examName.implicitWidth + 20
                                color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
                                Text {
                                    id: examName
                                    anchors.centerIn: parent
                                    text: parent.modelData.name
                                    textFormat: Text.PlainText
                                    font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
                                    color: AppColors.textPrimary
                                }
                            }
                        }
                    }
                }
                Text {
                    objectName: "caStoryTitle"
                    width: parent.width
                    text: page.story.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.family: CaLook.isDevanagari(text) ? "Mukta" : "Poppins"
                    font.pixelSize: 22; font.weight: Font.ExtraBold
                    lineHeight: 1.25
                    color: AppColors.textPrimary
                }
                // The service's HTML, drawn by the shared content renderer:
                // bold, lists and paragraphs keep their form, links open outside.
                HtmlQuestionContentView {
                    objectName: "caStorySummary"
                    width: parent.width
                    html: page.story.summary
                    isLight: !AppColors.dark
                    fontSize: 15
                    fontWeight: Font.DemiBold
                    fontFamily: "Mukta"
                    textColor: AppColors.textPrimary
                    opensLinks: true
                    onLinkActivated: href => page.holder.openLink(href)
                    ZvLinkStops {}
                }
                HtmlQuestionContentView {
                    objectName: "caStoryBody"
                    visible: page.story.body !== undefined && page.story.body !== null
                    width: parent.width
                    html: page.story.body ?? ""
                    isLight: !AppColors.dark
                    fontSize: 15
                    fontFamily: "Mukta"
                    textColor: AppColors.textSecondaryStrong
                    opensLinks: true
                    onLinkActivated: href => page.holder.openLink(href)
                    ZvLinkStops {}
                }
            }
        }

        Rectangle {
            id: bar
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 64
            color: AppColors.surface
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: flick.side
                width: parent.width - 2 * flick.side
                spacing: 8
                T.AbstractButton {
                    id: factButton
                    objectName: "caExamFact"
                    visible: page.hasFact
                    width: visible ? factRow.implicitWidth + 24 : 0
                    height: 40
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: "For your exam"
                    Accessible.checked: page.factOpen
                    TapKeys.onTapped: clicked()
                    onClicked: page.factOpen = !page.factOpen
                    background: Rectangle {
                        radius: height / 2
                        color: page.factOpen ? "#16140F" : AppColors.iconBg("#FFD400")
                        border.width: 1.5
                        border.color: page.factOpen ? "#16140F" : "#F0D98A"
                    }
                    contentItem: Row {
                        id: factRow
                        leftPadding: 12
                        spacing: 4
                        Text { anchors.verticalCenter: parent.verticalCenter; text: "push_pin"; font.family: "Material Icons Round"; font.pixelSize: 16; color: "#E5484D" }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "For your exam"
                            font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
                            color: page.factOpen || AppColors.dark ? "#FFD400" : "#8A6420"
                        }
                    }
                    ZvFocusRing { cornerRadius: 20 }
                }
                CaQuizBarButton {
                    id: quizButton
                    objectName: "caStoryQuiz"
                    visible: page.quizAction
                    // The free width: the bar less the fact, the three round
                    // buttons and the gaps between all of them.
                    width: visible ? Math.max(0, parent.width - 3 * 48 - factButton.width - (page.hasFact ? 8 : 0)) : 0
                    attempted: page.quizAttempted
                    onTap: page.holder.openDayQuiz()
                }
                Item { visible: !page.quizAction; width: parent.width - 3 * 48 - factButton.width - (page.hasFact ? 8 : 0); height: 1 }
                CaCircleButton {
                    objectName: "caListen"
                    readonly property bool active: page.holder.listeningStoryId === page.story.id
                    glyph: active ? "stop" : "volume_up"
                    tooltip: active ? "Stop listening" : "Listen to this story"
                    fill: active ? Qt.rgba(1, 0.83, 0, AppColors.dark ? 0.2 : 0.12) : (AppColors.dark ? AppColors.softBg : "#F4F3F0")
                    onTap: page.holder.listen(page.pageIndex)
                }
                CaCircleButton {
                    objectName: "caLanguageSwitch"
                    glyph: ""
                    tooltip: "Switch language"
                    contentItem: Text {
                        text: page.holder.hindi ? "A" : "हि"
                        textFormat: Text.PlainText
                        font.family: page.holder.hindi ? "Poppins" : "Mukta"
                        font.pixelSize: 16; font.weight: Font.Bold
                        color: AppColors.textPrimary
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onTap: page.holder.switchLanguage()
                }
                CaCircleButton {
                    objectName: "caShare"
                    glyph: "share"
                    tooltip: "Share this story"
                    onTap: page.holder.shareStory(page.pageIndex)
                }
            }
        }
        // The exam fact, over the text; a tap on it closes it.
        Rectangle {
            objectName: "caExamFactCallout"
            visible: page.factOpen
            x: flick.side
            width: pane.width - 2 * flick.side
            height: calloutText.implicitHeight + 28
            y: bar.y - height - 4
            radius: 16
            color: "#16140F"
            border.width: AppColors.dark ? 1 : 0
            border.color: Qt.rgba(1, 0.83, 0, 0.3)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: page.story.fact ?? ""
            Column {
                id: calloutText
                x: 14; y: 14
                width: parent.width - 28
                spacing: 6
                Text { text: "📌 REMEMBER FOR YOUR EXAM"; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.ExtraBold; font.letterSpacing: 1; color: "#FFD400" }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: page.story.fact ?? ""
                    textFormat: Text.PlainText
                    font.family: CaLook.isDevanagari(text) ? "Mukta" : "Poppins"
                    font.pixelSize: 15; font.weight: Font.Bold
                    lineHeight: 1.45
                    color: "white"
                }
            }
            TapHandler { onTapped: page.factOpen = false }
        }
    }
}
