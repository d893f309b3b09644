import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls
import Zolvani

// The previous-year-paper dictionary: search, the Unread, Read and
// Bookmarked lists, and each word's card inline (narrow) or beside the list (wide).
Item {
    id: screen
    objectName: "pypDictionary"
    property var zvRouteKey: 0
    focus: true
    // The keyboard comes to the page whenever it is shown, so Escape and Tab work at once.
    T.StackView.onActivated: forceActiveFocus()
    readonly property bool wide: width >= 720
    readonly property color soft: AppColors.dark ? AppColors.softBg : "#F4F3F0"
    readonly property var list: vocab.list

    VocabViewModel { id: vocab }
    Component.onCompleted: vocab.start()

    Rectangle { anchors.fill: parent; color: AppColors.surface }

    EditorialHeader {
        id: header
        width: parent.width
        title: "PYQ Vocab Booster"
        subtitle: "Words asked in previous year papers"
    }
    Row {
        id: info
        anchors { top: header.bottom; left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16 }
        spacing: 8
        ZvTag { id: free; label: "FREE"; accent: AppColors.dark ? "#4FD08A" : "#1E7A47"; icon: "auto_awesome" }
        Text {
            width: parent.width - free.width - 8
            anchors.verticalCenter: parent.verticalCenter
            text: "5000+ unique words from the last 6 years"
            font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary
            elide: Text.ElideRight
        }
    }

    Item {
        id: pane
        anchors { top: info.bottom; topMargin: 12; left: parent.left; bottom: parent.bottom }
        width: screen.wide ? 440 : screen.width

        TextField {
            id: search
            objectName: "pypSearch"
            anchors { left: parent.left; right: parent.right; margins: 16 }
            height: 44
            leftPadding: 40
            rightPadding: 40
            placeholderText: "Search a word"
            font.family: "Poppins"; font.pixelSize: 14
            color: AppColors.textPrimary
            placeholderTextColor: AppColors.textTertiary
            inputMethodHints: Qt.ImhNoPredictiveText
            background: Rectangle { radius: 22; color: screen.soft; border.width: search.activeFocus ? 1.5 : 0; border.color: AppColors.textPrimary }
            onTextEdited: vocab.typed(text)
            // Escape first empties a search that holds text; an empty one
            // lets it leave the page.
            Keys.onEscapePressed: (event) => {
                if (text !== "") searchClear.clicked()
                else event.accepted = false
            }
            // A held Return sends once.
            TapKeys.enabled: true
            onAccepted: vocab.submit(text)
            Text { x: 14; anchors.verticalCenter: parent.verticalCenter; text: "search"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textTertiary }
            ZvSearchClear {
                id: searchClear
                objectName: "pypClearSearch"
                field: search
                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                width: 36; height: 36
                glyphSize: 18
                ToolTip.text: "Clear search"
                ToolTip.visible: hovered
                onCleared: vocab.clearSearch()
            }
        }
        EditorialSegmentedTabs {
            id: tabs
            anchors { top: search.bottom; topMargin: 10; left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16 }
            namePrefix: "pypTab"
            labels: ["Unread", "Read", "Bookmarked"]
            selectedIndex: vocab.tab
            onChanged: function(index) { vocab.tab = index }
        }
        Item {
            id: tabBody
            anchors { top: tabs.bottom; topMargin: 10; left: parent.left; right: parent.right; bottom: parent.bottom }

            ZvSpinner { anchors.centerIn: parent; visible: screen.list.loading; color: AppColors.dark ? "#8C9EFF" : "#3949AB" }
            EditorialMessage {
                objectName: "pypError"
                anchors.centerIn: parent
                visible: !screen.list.loading && screen.list.errorText !== ""
                icon: "wifi_off"
                text: screen.list.errorText
            }
            EditorialMessage {
                objectName: "pypEmpty"
                anchors.centerIn: parent
                visible: !screen.list.loading && screen.list.errorText === "" && screen.list.count === 0
                icon: vocab.tab === 2 ? "bookmark_border" : "translate"
                text: vocab.emptyText
            }
            ListView {
                id: words
                objectName: "pypWords"
                anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
                visible: !screen.list.loading && screen.list.count > 0
                model: screen.list
                spacing: 8
                clip: true
                ScrollBar.vertical: ScrollBar { }
                onContentYChanged: screen.nearEnd()
                onCountChanged: Qt.callLater(screen.nearEnd)
                footer: ZvMoreFooter {
                    objectName: "pypWordsMore"
                    view: words
                    bottomPadding: 16
                    loadingMore: screen.list.loadingMore
                    failed: screen.list.loadMoreFailed
                    onRetry: screen.list.retryLoadMore()
                }
                delegate: PypWordTile {
                    required property int index
                    objectName: "pypWord_" + (word.id || index)
                    width: words.width
                    viewModel: vocab
                    selected: screen.wide && (word.id || "") === vocab.selectedId
                    expanded: !screen.wide && (word.id || "") === vocab.selectedId
                    trailingGlyph: screen.wide ? "chevron_right" : (expanded ? "keyboard_arrow_up" : "keyboard_arrow_down")
                    onTap: vocab.toggle(word.id || "", screen.wide)
                }
                Connections {
                    target: vocab
                    function onScrollToRow(row) { Qt.callLater(function() { words.positionViewAtIndex(row, ListView.Contain) }) }
                }
            }
        }
    }

    Rectangle {
        id: panel
        objectName: "pypPanel"
        visible: screen.wide
        anchors { top: info.bottom; topMargin: 12; left: pane.right; right: parent.right; bottom: parent.bottom; rightMargin: 16; bottomMargin: 16 }
        radius: 16
        color: AppColors.containerColor
        border.width: 1; border.color: AppColors.borderLight
        readonly property var word: vocab.selectedWord

        EditorialMessage {
            anchors.centerIn: parent
            visible: (panel.word.id || "") === ""
            icon: "translate"
            text: "Pick a word to see its meaning, examples and where it was asked."
        }
        Flickable {
            id: panelScroll
            anchors { fill: parent; margins: 20 }
            visible: (panel.word.id || "") !== ""
            contentHeight: panelColumn.implicitHeight
            clip: true
            ScrollBar.vertical: ScrollBar { }
            property string shownId: panel.word.id || ""
            onShownIdChanged: contentY = 0
            Column {
                id: panelColumn
                width: panelScroll.width
                spacing: 16
                Item {
                    width: parent.width
                    height: Math.max(nameColumn.implicitHeight, 40)
                    Column {
                        id: nameColumn
                        width: parent.width - 48
                        Text { textFormat: Text.PlainText; objectName: "pypPanelName"; width: parent.width; text: panel.word.name || ""; font.family: "Poppins"; font.pixelSize: 28; font.weight: Font.Black; color: AppColors.textPrimary; wrapMode: Text.Wrap }
                        Text { visible: text !== ""; text: panel.word.countLine || ""; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
                    }
                    PypAudioButton { anchors.right: parent.right; wordId: panel.word.id || ""; speakText: panel.word.name || "" }
                }
                WordCard { width: parent.width; word: panel.word; maxImageHeight: 360 }
            }
        }
    }

    // The end of a list in sight: its next page, unless a search is shown.
    function nearEnd() {
        if (!words.visible || vocab.searchText !== "") return
        screen.list.viewEndAt(words.contentHeight - words.height - (words.contentY - words.originY), words.contentY - words.originY)
    }
}
