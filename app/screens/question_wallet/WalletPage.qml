import QtQuick
import QtQuick.Templates as T
import Zolvani

// The wallet on a page of its own: header, tab switch, search, then the
// current tab's list, its message, or the spinner.
Rectangle {
    id: page
    property Item host
    property QuestionWalletState holder
    readonly property bool onReported: holder.tabIndex === 1
    readonly property int side: holder.sideFor(width)
    readonly property int columns: holder.columnsFor(width)
    readonly property var cards: onReported ? holder.reportedCards : holder.savedCards
    color: AppColors.surface

    ZvAppHeader {
        id: header
        objectName: "walletHeader"
        visible: page.host.showAppBar
        width: parent.width
        height: visible ? implicitHeight : 0
        title: page.onReported ? "Reported questions" : "Saved questions"
        onBack: AppRouter.maybePop()
        actions: [
            ZvTestLanguageToggle {
                objectName: "walletLanguage"
                languages: [{ value: "EN", label: "EN" }, { value: "HI", label: "हि" }]
                selected: page.holder.language
                onChanged: value => {
                    page.holder.language = value
                    list.positionViewAtBeginning()
                }
            }
        ]
    }

    WalletSwitch {
        id: tabs
        objectName: "walletSwitch"
        anchors { top: header.bottom; topMargin: 8; left: parent.left; right: parent.right; leftMargin: page.side; rightMargin: page.side }
        current: page.onReported ? 1 : 0
        savedCount: page.holder.savedTabCount
        reportedCount: page.holder.reportedTabCount
        onChosen: tab => page.holder.tabIndex = tab
    }

    PracticeSearchField {
        id: search
        objectName: "walletSearch"
        visible: page.holder.searchShown
        anchors { top: tabs.bottom; topMargin: 10; left: parent.left; right: parent.right; leftMargin: page.side; rightMargin: page.side }
        height: visible ? 44 : 0
        hint: page.onReported ? "Search reported questions" : "Search saved questions"
        text: page.holder.query
        onEdited: text => page.holder.query = text
        onCleared: page.holder.query = ""
    }

    Item {
        id: body
        anchors { top: search.bottom; topMargin: 10; left: parent.left; right: parent.right; bottom: parent.bottom }

        ZvSpinner {
            visible: page.holder.tabLoading
            anchors.centerIn: parent
            size: 28
            color: "#E8A500"
        }

        WalletMessage {
            id: message
            objectName: "walletMessage"
            readonly property bool failed: page.holder.tabError !== ""
            visible: !page.holder.tabLoading && (failed || page.holder.tabEmpty)
            anchors.fill: parent
            icon: failed ? "cloud_off" : (page.onReported ? "outlined_flag" : "bookmark_border")
            title: failed ? "Couldn't load your questions" : (page.onReported ? "No reports yet" : "No saved questions yet")
            body: failed ? page.holder.tabError
                         : (page.onReported ? "Questions you report will appear here with our reply."
                                            : "Tap Save on a question in any test to keep it here for revision.")
            actionLabel: failed && page.holder.canRetry ? "Try again" : ""
            onAction: page.holder.reload()
        }

        ListView {
            id: list
            objectName: "walletList"
            visible: !page.holder.tabLoading && !message.visible
            anchors { fill: parent; leftMargin: page.side; rightMargin: page.side }
            clip: true
            spacing: 10
            boundsBehavior: Flickable.DragAndOvershootBounds
            bottomMargin: 24
            // Pulled down past the top and let go: load the tab again.
            onDragEnded: if (contentY < originY - 72) page.holder.reload()
            // The chips, the banner and the boxes ride as the first row: a
            // list made anew starts at its first row, so they stay in view.
            model: 1 + Math.max(1, Math.ceil(page.cards.length / page.columns))
            delegate: Item {
                id: row
                required property int index
                readonly property int rowIndex: index - 1
                width: list.width
                height: index === 0 ? (top.item ? top.item.height : 0) : (page.cards.length === 0 ? 80 : cells.height)
                Loader {
                    id: top
                    active: row.index === 0
                    width: list.width
                    sourceComponent: listTop
                }
                Text {
                    objectName: "walletNoMatch"
                    visible: row.index === 1 && page.cards.length === 0
                    anchors.centerIn: parent
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: page.holder.noMatch
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 13
                    color: AppColors.textSecondary
                }
                Row {
                    id: cells
                    spacing: 10
                    Repeater {
                        model: row.index === 0 || page.cards.length === 0 ? 0 : Math.min(page.columns, page.cards.length - row.rowIndex * page.columns)
                        Loader {
                            required property int index
                            readonly property var entry: page.cards[row.rowIndex * page.columns + index]
                            width: (row.width - 10 * (page.columns - 1)) / page.columns
                            sourceComponent: page.onReported ? reportedCard : savedCard
                        }
                    }
                }
            }
        }
    }

    // The chips and the practice banner over saved cards, the boxes over reported ones.
    Component {
        id: listTop
        Column {
            width: list.width
            spacing: 10
            ListView {
                objectName: "walletChips"
                visible: !page.onReported && count > 0
                width: parent.width
                height: visible ? 38 : 0
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                // A count, not the list: a change of the selection keeps the chips, and the focus on them.
                model: page.onReported ? 0 : page.holder.chips.length
                delegate: ZvChoiceChip {
                    required property int index
                    readonly property var chip: page.holder.chips[index] || ({})
                    objectName: "walletChip_" + chip.label
                    label: chip.label || ""
                    count: chip.count
                    selected: chip.selected === true
                    onTap: page.holder.selectSubject(chip.subject)
                }
            }
            T.AbstractButton {
                id: practice
                objectName: "walletPractice"
                visible: !page.onReported
                width: parent.width
                height: visible ? 64 : 0
                readonly property int offered: page.holder.practiceCount
                readonly property string countText: offered + (offered === 1 ? " question" : " questions")
                focusPolicy: Qt.StrongFocus
                TapKeys.onTapped: clicked()
                onClicked: page.host.practice()
                Accessible.role: Accessible.Button
                Accessible.name: "Practice as test, " + countText
                background: Rectangle { radius: 14; color: AppColors.dark ? "#2A2312" : "#FFF6D6" }
                contentItem: Row {
                    leftPadding: 14
                    spacing: 12
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36; height: 36; radius: 18
                        color: "#FFD400"
                        Text { anchors.centerIn: parent; text: "play_arrow"; font.family: "Material Icons Round"; font.pixelSize: 22; color: "#1A1A1A" }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: practice.width - 36 - 12 - 14 - 40
                        Text { text: "Practice as test"; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                        Text { objectName: "walletPracticeCount"; text: practice.countText; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                    }
                    Text { anchors.verticalCenter: parent.verticalCenter; text: "arrow_forward"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textSecondary }
                }
                ZvFocusRing { cornerRadius: 14 }
            }
            ZvStatBoxRow {
                objectName: "walletBoxes"
                visible: page.onReported
                width: parent.width
                height: visible ? 72 : 0
                boxes: page.onReported ? page.holder.boxes : []
                onTapped: index => page.holder.selectBox(index)
            }
        }
    }
    Component {
        id: savedCard
        WalletSavedCard {
            id: saved
            width: parent ? parent.width : 0
            entry: parent ? parent.entry : ({})
            reportable: true
            onToggle: page.toggle(entry.qid, saved)
            onUnsave: page.holder.unsave(entry.qid)
            onFullView: page.holder.openFullView(entry.qid, entry.number)
            onReport: page.host.report(entry)
        }
    }
    Component {
        id: reportedCard
        WalletReportedCard {
            width: parent ? parent.width : 0
            entry: parent ? parent.entry : ({})
            onViewQuestion: page.holder.openFullView(entry.qid, entry.number, true)
        }
    }

    // Expanding or folding keeps the card's top where it was on screen; a
    // card whose top was above the list ends 8 px below the list's top.
    function toggle(qid, card) {
        const before = card.mapToItem(list, 0, 0).y
        page.holder.toggleCard(qid)
        Qt.callLater(() => {
            if (!card) return
            const after = card.mapToItem(list, 0, 0).y
            const wanted = before < 0 ? 8 : before
            const target = list.contentY + after - wanted
            list.contentY = Math.max(list.originY - list.topMargin, Math.min(target, list.originY + list.contentHeight - list.height))
        })
    }
}
