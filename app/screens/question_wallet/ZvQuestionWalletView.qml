import QtQuick
import QtQuick.Templates as T
import Zolvani

// The student's saved and reported questions. On a page: the header with
// the language switch, the two lists behind a switch, the search, subject
// chips and the practice banner over saved cards, and the report-state
// boxes over reported ones. Embedded in a host page: saved questions only,
// no header, no search, no background of its own, grouped by subject under
// headers the host draws; the number of saved questions is told after every
// load and every removal through questionCount.
Item {
    id: wallet
    objectName: "zvQuestionWalletView"
    // Whose questions; blank means the signed-in student.
    property string userId: ""
    // 0 saved, 1 reported: the tab shown first.
    property int initialTab: 0
    property bool showAppBar: false
    property bool embedded: true
    // Room the host needs below the list; the view adds 24 of its own.
    property real bottomInset: 0
    // A subject's header: its root gets title, count and expanded, and its
    // tap() signal folds or unfolds the subject.
    property Component sectionHeader
    signal questionCount(int count)
    // What had the keyboard focus before the list was rebuilt.
    property string focusQid: ""
    property string focusTitle: ""
    readonly property alias walletState: walletState

    QuestionWalletState {
        id: walletState
        objectName: "questionWalletState"
        userId: wallet.userId
        embedded: wallet.embedded
        tabIndex: wallet.initialTab
        onQuestionCount: count => wallet.questionCount(count)
    }
    Component.onCompleted: {
        if (!embedded) TexRenderingService.prewarm()
        walletState.start()
    }

    Loader {
        anchors.fill: parent
        sourceComponent: wallet.embedded ? embeddedLayout : pageLayout
    }

    Component {
        id: reportSheet
        ZvReportQuestionSheet {}
    }
    Component {
        id: practiceSheet
        WalletPracticeSheet {}
    }
    function report(entry) {
        ZvSheets.show(wallet, reportSheet, entry.report, {}, sent => { if (sent === true) walletState.reportSent() })
    }
    function practice() {
        ZvSheets.show(wallet, practiceSheet, { offer: walletState.practiceOffer() }, {}, test => { if (test) walletState.launchPractice(test) })
    }

    Component {
        id: pageLayout
        WalletPage { host: wallet; holder: walletState }
    }

    Component {
        id: embeddedLayout
        Item {
        ZvSpinner {
            visible: walletState.loading
            anchors.centerIn: parent
            size: 28
            color: "#E8A500"
        }

        // Failed or empty: one message, with "Try again" when there is someone to load for.
        Column {
            id: message
            objectName: "walletMessage"
            readonly property bool failed: walletState.error !== ""
            visible: !walletState.loading && (failed || walletState.savedCount === 0)
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24; topMargin: 56 }
            spacing: 8
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: message.failed ? "cloud_off" : "bookmark_border"
                font.family: "Material Icons Round"; font.pixelSize: 30
                color: AppColors.textSecondary
            }
            Text {
                objectName: "walletMessageTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: message.failed ? "Couldn't load your questions" : "No saved questions yet"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            Text {
                objectName: "walletMessageText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: message.failed ? walletState.error : "Tap Save on a question in any test to keep it here for revision."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.textSecondary
            }
            ZvOutlinedPill {
                objectName: "walletRetry"
                visible: message.failed && walletState.canRetry
                anchors.horizontalCenter: parent.horizontalCenter
                label: "Try again"
                glyph: "refresh"
                onTap: walletState.reload()
            }
        }

        // One row at a time as the list scrolls: a subject's header, then its
        // cards in lines; a row whose texts change keeps its delegate.
        ListView {
            id: list
            objectName: "walletList"
            visible: !walletState.loading && !message.visible
            anchors.fill: parent
            spacing: 10
            bottomMargin: wallet.bottomInset + 24
            boundsBehavior: Flickable.DragAndOvershootBounds
            clip: true
            readonly property int side: walletState.sideFor(width)
            readonly property int columns: walletState.columnsFor(width)
            onColumnsChanged: walletState.lineColumns = columns
            Component.onCompleted: walletState.lineColumns = columns
            // Pulled down past the top and let go: load again.
            onDragEnded: if (contentY < originY - 72) walletState.reload()
            model: KeyedRowsModel { rows: walletState.sectionRows; keyName: "key" }
            delegate: Item {
                id: line
                required property var model
                readonly property var shown: model.row
                readonly property bool header: shown.header === true
                x: list.side
                width: list.width - 2 * list.side
                height: header ? (head.item ? head.item.height : 0) : cells.height
                Loader {
                    id: head
                    objectName: line.header ? "walletSection_" + line.shown.title : ""
                    active: line.header && !!wallet.sectionHeader
                    width: parent.width
                    sourceComponent: wallet.sectionHeader
                    onLoaded: {
                        item.width = Qt.binding(() => width)
                        item.title = Qt.binding(() => line.shown.title)
                        item.count = Qt.binding(() => line.shown.count)
                        item.expanded = Qt.binding(() => line.shown.expanded)
                        item.tap.connect(() => {
                            wallet.focusTitle = line.shown.title
                            wallet.focusQid = ""
                            walletState.toggleSubject(line.shown.title)
                        })
                        if (wallet.focusTitle === line.shown.title) Qt.callLater(() => item.forceActiveFocus())
                    }
                }
                Row {
                    id: cells
                    spacing: 10
                    // A count, not the cards: a card changed in place keeps its item.
                    Repeater {
                        model: line.header ? 0 : (line.shown.cards || []).length
                        WalletSavedCard {
                            required property int index
                            readonly property var card: line.shown.cards[index] || ({})
                            entry: card
                            width: (line.width - 10 * (list.columns - 1)) / list.columns
                            restoreFocus: wallet.focusQid === card.qid
                            onToggle: {
                                wallet.focusQid = card.qid
                                wallet.focusTitle = ""
                                walletState.toggleCard(card.qid)
                            }
                            onUnsave: walletState.unsave(card.qid)
                            onFullView: walletState.openFullView(card.qid, card.number)
                            reportable: true
                            onReport: wallet.report(card)
                        }
                    }
                }
            }
        }
        }
    }
}
