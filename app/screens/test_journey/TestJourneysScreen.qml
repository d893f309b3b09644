import QtQuick
import Zolvani

// Every test-series journey of the student: the summary, a filter by exam
// board, one card per package and the mentor's view.
Rectangle {
    id: screen
    objectName: "testJourneysScreen"
    readonly property bool dark: AppColors.dark
    color: AppColors.backgroundColor
    focus: true

    JourneyPageState {
        id: holder
        objectName: "testJourneysState"
        page: JourneyPageState.List
    }

    ZvAppHeader {
        id: header
        objectName: "journeysHeader"
        width: parent.width
        title: holder.title
        subtitle: holder.subtitle
        onBack: AppRouter.maybePop()
    }

    Item {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        ZvSpinner { anchors.centerIn: parent; visible: holder.status <= 1; size: 28; color: "#E8A500" }
        Column {
            objectName: "journeysMessage"
            anchors.centerIn: parent
            width: Math.min(parent.width, 420)
            visible: holder.status === 3 || (holder.status === 2 && holder.cards.length === 0)
            padding: 40
            spacing: 16
            Text {
                textFormat: Text.PlainText
                width: parent.width - 80
                horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
                text: holder.status === 3 ? holder.errorMessage : "Attempt a test to start your journey."
                color: AppColors.textSecondary; font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; lineHeight: 1.5
            }
            ZvSoftButton {
                objectName: "journeysRetry"
                visible: holder.status === 3
                anchors.horizontalCenter: parent.horizontalCenter
                label: "Try again"
                onTap: holder.reload()
            }
        }
        // Tab walks the cards: the list brings each into view, and makes
        // the next as it scrolls.
        ZvKeysInSight { flickable: list }
        ListView {
            id: list
            objectName: "journeysList"
            anchors.fill: parent
            visible: holder.status === 2 && holder.cards.length > 0
            clip: true
            topMargin: 6; bottomMargin: 24
            leftMargin: 16; rightMargin: 16
            spacing: 12
            onDragEnded: if (contentY < originY - 40 - topMargin) holder.reload()
            // The header grows as its parts arrive (the boards, a wrapped
            // summary): a list read from its top stays at its top rather than
            // opening past the summary.
            property bool atTop: true
            onContentYChanged: atTop = contentY <= originY - topMargin + 1
            onOriginYChanged: if (atTop) contentY = originY - topMargin
            header: Column {
                width: list.width - 32
                bottomPadding: 0
                Rectangle {
                    objectName: "journeysSummary"
                    width: parent.width
                    height: summaryColumn.implicitHeight + 28
                    radius: 18
                    color: AppColors.containerColor
                    border.width: 1; border.color: AppColors.borderLight
                    Column {
                        id: summaryColumn
                        x: 14; y: 14; width: parent.width - 28
                        spacing: 14
                        Row {
                            width: parent.width
                            Text {
                                textFormat: Text.PlainText
                                width: parent.width - since.implicitWidth
                                text: holder.summary.headline || ""; wrapMode: Text.Wrap
                                color: AppColors.textPrimary; font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold
                            }
                            Text { textFormat: Text.PlainText; id: since; text: holder.summary.since || ""; color: AppColors.textSecondary; font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale; font.weight: Font.DemiBold }
                        }
                        JourneyStatRow {
                            width: parent.width
                            stats: [{ value: holder.summary.testsTaken || "0", label: "Tests taken" },
                                    { value: holder.summary.attempts || "0", label: "Attempts" },
                                    { value: holder.summary.cleared || "0", label: "Cut-offs cleared" }]
                        }
                    }
                }
                Item { width: 1; height: holder.boards.length > 1 ? 14 : 0 }
                ListView {
                    objectName: "journeysBoards"
                    visible: holder.boards.length > 1
                    width: parent.width; height: visible ? 34 : 0
                    orientation: ListView.Horizontal
                    spacing: 8
                    model: holder.boards
                    delegate: ZvChoiceChip {
                        required property var modelData
                        objectName: "journeysBoard_" + (modelData.id || "all")
                        label: modelData.label
                        selected: modelData.selected
                        selectedFill: "#FFD400"
                        selectedText: "#16140F"
                        onTap: holder.pickBoard(modelData.id)
                    }
                }
                Item { width: 1; height: 12 }
            }
            model: holder.cards
            delegate: JourneySeriesCard {
                required property var modelData
                required property int index
                width: list.width - 32
                card: modelData
                onOpen: holder.openCard(index)
            }
            footer: Column {
                width: list.width - 32
                visible: holder.note.text !== undefined
                topPadding: 28
                Text {
                    textFormat: Text.PlainText
                    leftPadding: 4; bottomPadding: 12
                    text: "MENTOR'S VIEW"; color: AppColors.textTertiary
                    font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.Bold; font.letterSpacing: 1.5
                }
                ZvMentorCard {
                    objectName: "journeysMentor"
                    width: parent.width
                    name: holder.note.name || ""
                    photoUrl: holder.note.avatarUrl || ""
                    quote: holder.note.text || ""
                    sideLayout: true
                }
            }
        }
    }
}
