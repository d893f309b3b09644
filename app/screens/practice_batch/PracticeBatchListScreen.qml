import QtQuick
import QtQuick.Templates as T
import Zolvani

// The student's study plans as banner cards (one open at a time; a grid of
// two or three columns on wide windows), or the daily test series as cards
// of their picture, tags and name.
Rectangle {
    id: screen
    objectName: "practiceBatchListScreen"
    // Escape leaves the page as its back button does.
    color: AppColors.surface
    property bool dailyTests: false

    PracticeBatchListState {
        id: list
        objectName: "practiceBatchListState"
        dailyTests: screen.dailyTests
    }

    ZvAppHeader {
        id: header
        anchors { top: parent.top; left: parent.left; right: parent.right }
        title: list.title
        onBack: AppRouter.maybePop()
    }

    Item {
        id: body
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        ZvSpinner { anchors.centerIn: parent; visible: !list.loaded && list.errorText === "" }
        ZvLoadError {
            objectName: "practiceBatchListError"
            anchors.centerIn: parent
            width: parent.width
            visible: !list.loaded && list.errorText !== ""
            error: list.errorText
            onRetry: list.load()
        }
        Text {
            objectName: "practiceBatchListEmpty"
            anchors.centerIn: parent
            visible: list.loaded && list.cards.length === 0
            text: list.emptyText
            font.family: "Poppins"; font.pixelSize: 16; font.bold: true
            color: AppColors.dark ? "white" : "black"
        }
        // Follows the keyboard: what Tab reaches inside comes into view.
        ZvKeysInSight { id: keysInSight; flickable: rowsView }
        ListView {
            id: rowsView
            objectName: "practiceBatchListView"
            anchors.fill: parent
            anchors.topMargin: 8
            visible: list.cards.length > 0
            clip: true
            readonly property int columns: list.dailyTests ? 1 : list.columns(screen.width, width)
            readonly property real rowWidth: columns === 1 ? Math.min(width - 24, 720) : Math.min(width, 1280) - 48
            model: Math.ceil(list.cards.length / columns)
            spacing: columns === 1 ? 8 : 16
            bottomMargin: 24
            delegate: Row {
                id: cardRow
                required property int index
                x: (rowsView.width - rowsView.rowWidth) / 2
                spacing: 16
                readonly property real cellWidth: (rowsView.rowWidth - spacing * (rowsView.columns - 1)) / rowsView.columns
                Repeater {
                    model: rowsView.columns
                    delegate: Item {
                        required property int index
                        readonly property int at: cardRow.index * rowsView.columns + index
                        // Whether this cell of the last row has a plan. Not
                        // the card's visibility: that also falls while a page
                        // covers the list, and the cards would then drop
                        // their plans and ask their pictures again.
                        readonly property bool filled: at < list.cards.length
                        width: cardRow.cellWidth
                        height: filled ? (slot.item ? slot.item.height : 0) : 1
                        Loader {
                            id: slot
                            width: parent.width
                            visible: parent.filled
                            readonly property var plan: parent.filled ? list.cards[parent.at] : ({})
                            sourceComponent: list.dailyTests ? dailyCard : planCard
                            Component {
                                id: planCard
                                PracticeBatchCard {
                                    width: slot.width
                                    card: slot.plan
                                    onToggle: list.toggle(slot.plan.id)
                                    onOpen: list.openDetails(slot.plan.id)
                                }
                            }
                            Component {
                                id: dailyCard
                                DailyMockCard {
                                    width: slot.width
                                    card: slot.plan
                                    wide: list.dailyCardWide(width)
                                    onOpen: list.openDetails(slot.plan.id)
                                }
                            }
                        }
                    }
                }
            }
            // The open card is brought to the top when it opens or the list
            // loads, unless the student has walked the keys into the list by
            // then: the control with the keys stays in sight.
            Connections {
                target: list
                function onOpenIndexChanged() { scrollTimer.restart() }
            }
            Timer {
                id: scrollTimer
                interval: 260
                onTriggered: if (list.openIndex >= 0 && !keysInSight.following)
                                 rowsView.positionViewAtIndex(Math.floor(list.openIndex / rowsView.columns), ListView.Beginning)
            }
        }
    }
}
