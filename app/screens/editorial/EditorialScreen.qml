import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls
import Zolvani

// One editorial: cover, tag, title, narration and the body, where every word
// of a paragraph opens its meanings; like, save and feedback below.
Item {
    id: screen
    objectName: "editorialScreen"
    property string editorialId
    property var zvRouteKey: 0
    focus: true
    // The keyboard comes to the page whenever it is shown, so Escape and Tab work at once.
    T.StackView.onActivated: forceActiveFocus()
    readonly property bool wide: width >= 720
    readonly property var e: reader.editorial

    EditorialViewModel { id: reader }
    // The page's one narration player: it outlives the layouts' cards.
    EditorialNarration { id: pageNarration; source: screen.e.audio || "" }
    Component.onCompleted: reader.getEditorialData(editorialId)

    Rectangle { anchors.fill: parent; color: AppColors.surface }

    EditorialHeader { id: header; width: parent.width; title: "Editorial" }

    Item {
        id: body
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }

        ZvSpinner { anchors.centerIn: parent; visible: reader.state === "loading" && !reader.hasEditorial }
        EditorialMessage {
            objectName: "editorialError"
            anchors.centerIn: parent
            visible: !(reader.state === "loading" && !reader.hasEditorial) && !(reader.state !== "error" && reader.hasEditorial)
            icon: "cloud_off"
            text: "Couldn't load this editorial."
            canRetry: true
            onRetry: reader.getEditorialData(screen.editorialId)
        }

        Loader {
            anchors.fill: parent
            active: reader.state !== "error" && reader.hasEditorial
            sourceComponent: screen.wide ? wideLayout : narrowLayout
        }
    }

    Component {
        id: narrowLayout
        Flickable {
            objectName: "editorialColumn"
            contentHeight: column.implicitHeight + 32
            clip: true
            ScrollBar.vertical: ScrollBar { }
            Column {
                id: column
                x: 16
                width: parent.width - 32
                spacing: 12
                Cover { width: parent.width }
                Item { width: 1; height: 2 }
                Texts { width: parent.width }
                Item { width: 1; height: 10 }
                Actions { width: parent.width }
            }
        }
    }
    Component {
        id: wideLayout
        Item {
            Flickable {
                id: left
                objectName: "editorialTextColumn"
                x: 24
                width: (parent.width - 48 - 28) * 3 / 5
                height: parent.height
                contentHeight: texts.implicitHeight + 32
                clip: true
                ScrollBar.vertical: ScrollBar { }
                Texts { id: texts; width: parent.width }
            }
            Flickable {
                objectName: "editorialSideColumn"
                x: left.x + left.width + 28
                width: (parent.width - 48 - 28) * 2 / 5
                height: parent.height
                contentHeight: side.implicitHeight + 32
                clip: true
                Column {
                    id: side
                    width: parent.width
                    spacing: 18
                    Cover { width: parent.width }
                    Actions { width: parent.width }
                }
            }
        }
    }

    component Cover: EditorialThumb {
        objectName: "editorialCover"
        height: width * 9 / 16
        cornerRadius: 18
        url: screen.e.cover || ""
    }

    component Actions: Flow {
        objectName: "editorialActions"
        spacing: 8
        ZvOutlinedPill {
            objectName: "editorialLike"
            label: screen.e.likeLabel || "Like · 0"
            glyph: screen.e.isLiked ? "favorite" : "favorite_border"
            iconColor: "#E5484D"
            onTap: reader.like()
        }
        ZvOutlinedPill {
            objectName: "editorialSave"
            label: screen.e.isSaved ? "Saved" : "Save"
            glyph: screen.e.isSaved ? "bookmark" : "bookmark_border"
            iconColor: "#E8A500"
            onTap: reader.save()
        }
        ZvOutlinedPill {
            objectName: "editorialFeedback"
            label: "Feedback"
            glyph: "chat_bubble_outline"
            onTap: screen.openFeedback()
        }
    }

    component Texts: Column {
        spacing: 12
        ZvTag {
            visible: (screen.e.tagLabel || "") !== ""
            label: screen.e.tagLabel || ""
            accent: AppColors.dark ? "#FCA5A5" : "#A8120E"
        }
        Text {
            objectName: "editorialTitle"
            width: parent.width
            textFormat: Text.PlainText
            text: screen.e.title || ""
            font.family: "Poppins"; font.pixelSize: 22; font.weight: Font.ExtraBold; font.letterSpacing: -0.2
            lineHeight: 1.3
            color: AppColors.textPrimary
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            visible: text !== ""
            textFormat: Text.PlainText
            text: screen.e.meta || ""
            font.family: "Poppins"; font.pixelSize: 13
            color: AppColors.textSecondary
        }
        EditorialAudioSection {
            objectName: "editorialNarration"
            width: parent.width
            visible: (screen.e.audio || "") !== ""
            narration: pageNarration
        }
        Row {
            spacing: 6
            Text { text: "touch_app"; font.family: "Material Icons Round"; font.pixelSize: 16; color: AppColors.textTertiary }
            Text { text: "Click any word to see its meaning"; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textTertiary }
        }
        // The words by keyboard: Tab enters, Left and Right move the mark from
        // word to word, Up and Down from line to line (past the first or last
        // line they scroll the page), Enter or Space opens the marked word as
        // a tap does.
        // The body's words laid out without an item for each: only the
        // lines in the page's window, and a window more each way, are made.
        Item {
            id: bodyWords
            objectName: "editorialBody"
            width: parent.width
            height: bodyLayout.height
            activeFocusOnTab: true
            readonly property bool visualFocus: activeFocus
            // The reading text follows the student's text size; the lines are laid again for it.
            readonly property real wordPixels: 16 * AppTheme.textScale
            onActiveFocusChanged: if (activeFocus) { reader.enterWords(); screen.keepInView(bodyWords, bodyLayout.boxOf(reader.wordCursor)) }
            Keys.onLeftPressed: reader.stepWord(-1)
            Keys.onRightPressed: reader.stepWord(1)
            Keys.onUpPressed: event => event.accepted = reader.stepLineIn(bodyLayout, -1)
            Keys.onDownPressed: event => event.accepted = reader.stepLineIn(bodyLayout, 1)
            TapKeys.space: true
            TapKeys.onTapped: screen.openMeaning(reader.cursorPiece(), bodyWords)
            ZvFocusRing { cornerRadius: 8 }
            Connections {
                target: reader
                function onWordCursorChanged() { if (bodyWords.activeFocus) screen.keepInView(bodyWords, bodyLayout.boxOf(reader.wordCursor)) }
            }
            // A piece's text item, for the height of a line.
            Text {
                id: lineProbe
                visible: false
                text: "Ag"
                font.family: "Poppins"; font.pixelSize: bodyWords.wordPixels
                lineHeight: 1.7
            }
            EditorialBodyLayout {
                id: bodyLayout
                blocks: reader.blocks
                width: bodyWords.width
                lineHeight: lineProbe.implicitHeight
                spacing: 12
                font.family: "Poppins"; font.pixelSize: bodyWords.wordPixels
                chosenFont.family: "Poppins"; chosenFont.pixelSize: bodyWords.wordPixels; chosenFont.weight: Font.Bold
                chosenWord: reader.selectedWord
                // A window more each way, so the keys find the next line made.
                lead: bodyWords.scroller ? bodyWords.scroller.height : 0
                window: bodyWords.Window.window
            }
            // Where the page's window falls on the body.
            function place() {
                let flick = bodyWords.parent
                while (flick && !(flick instanceof Flickable)) flick = flick.parent
                if (!flick) { bodyLayout.windowTop = 0; bodyLayout.windowBottom = height; return }
                const start = bodyWords.mapToItem(flick.contentItem, 0, 0).y
                bodyLayout.windowTop = flick.contentY - start
                bodyLayout.windowBottom = flick.contentY - start + flick.height
            }
            property Flickable scroller: null
            Component.onCompleted: {
                let flick = bodyWords.parent
                while (flick && !(flick instanceof Flickable)) flick = flick.parent
                scroller = flick
                place()
            }
            onYChanged: place()
            onHeightChanged: place()
            Connections {
                target: bodyWords.scroller
                function onContentYChanged() { bodyWords.place() }
                function onHeightChanged() { bodyWords.place() }
            }
            Repeater {
                model: bodyLayout
                delegate: Loader {
                    id: bodyRow
                    required property string kind
                    required property real rowY
                    required property real rowHeight
                    required property var words
                    required property string html
                    required property int block
                    required property bool rightToLeft
                    y: rowY
                    width: bodyWords.width
                    sourceComponent: kind === "line" ? wordLine : htmlBlock
                    Component {
                        id: wordLine
                        Row {
                            layoutDirection: bodyRow.rightToLeft ? Qt.RightToLeft : Qt.LeftToRight
                            Repeater {
                                // By place: a word that stays on its line
                                // keeps its item when the line is laid again.
                                model: KeyedRowsModel { keyName: "pos"; rows: bodyRow.words }
                                delegate: Text {
                                    id: piece
                                    required property var row
                                    readonly property var modelData: row
                                    objectName: "editorialWord_" + modelData.text
                                    readonly property bool chosen: modelData.word !== "" && modelData.word === reader.selectedWord
                                    readonly property bool marked: bodyWords.activeFocus && modelData.pos === reader.wordCursor
                                    textFormat: Text.PlainText
                                    text: modelData.text + " "
                                    // A word wider than the body has a line of its own, as
                                    // tall as the layout made it, and wraps within it.
                                    readonly property bool overWide: bodyRow.rowHeight > bodyLayout.lineHeight * 1.5
                                    width: overWide ? bodyRow.width : undefined
                                    wrapMode: overWide ? Text.WrapAnywhere : Text.NoWrap
                                    font.family: "Poppins"; font.pixelSize: bodyWords.wordPixels
                                    font.weight: chosen ? Font.Bold : Font.Normal
                                    lineHeight: 1.7
                                    color: chosen ? (AppColors.dark ? "#FCA5A5" : "#A8120E") : AppColors.textPrimary
                                    Rectangle { anchors.fill: parent; z: -1; radius: 4; visible: piece.chosen; color: AppColors.tintRed }
                                    Rectangle {
                                        objectName: "editorialWordMark"
                                        // The text carries a trailing space and the space below
                                        // its line; the mark hugs the word.
                                        width: piece.contentWidth - piece.font.pixelSize / 4 + 6
                                        height: piece.contentHeight / piece.lineHeight + 4
                                        x: -3; y: -2
                                        radius: 4
                                        color: "transparent"
                                        border.width: 2
                                        border.color: AppColors.accentBlue
                                        visible: piece.marked
                                    }
                                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: screen.openMeaning(piece.modelData.text) }
                                }
                            }
                        }
                    }
                    Component {
                        id: htmlBlock
                        HtmlQuestionContentView {
                            width: bodyRow.width
                            html: bodyRow.html
                            isLight: !AppColors.dark
                            fontSize: 16
                            textColor: AppColors.textPrimary
                            onHeightChanged: bodyLayout.setMeasuredHeight(bodyRow.block, height)
                            Component.onCompleted: bodyLayout.setMeasuredHeight(bodyRow.block, height)
                        }
                    }
                }
            }
        }
    }

    Component { id: meaningSheet; EditorialWordMeaningSheet { } }
    Component { id: feedbackSheet; EditorialFeedbackForm { } }

    // The column scrolls so that `box` of `item` (a word the keyboard moved
    // to) can be seen.
    function keepInView(item, box) {
        let flick = item.parent
        while (flick && !(flick instanceof Flickable)) flick = flick.parent
        if (!flick || box.width <= 0) return
        const top = item.mapToItem(flick.contentItem, 0, box.y).y
        if (top < flick.contentY + 16) flick.contentY = Math.max(0, top - 16)
        else if (top + box.height > flick.contentY + flick.height - 16)
            flick.contentY = Math.min(top + box.height + 16 - flick.height, Math.max(0, flick.contentHeight - flick.height))
    }
    // `returnTo`: the item the keyboard goes back to once the meanings close.
    function openMeaning(piece, returnTo) {
        const word = reader.selectWord(piece)
        if (word === "") return
        const back = returnTo ? function() { returnTo.forceActiveFocus(Qt.TabFocusReason) } : null
        const sheet = ZvSheets.show(screen, meaningSheet, {word: word}, {scroll: false}, back)
        sheet.body.close.connect(function() { sheet.done(undefined) })
    }
    function openFeedback() {
        if ((screen.e.id || "") === "") return
        const sheet = ZvSheets.show(screen, feedbackSheet, {reader: reader}, {scroll: false}, null)
        sheet.body.close.connect(function() { sheet.done(undefined) })
    }
}
