import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// The help centre: searchable answers by topic, the student's tickets, and
// the ways to raise a ticket or chat with the team.
Rectangle {
    id: screen
    objectName: "helpScreen"
    color: AppColors.surface

    HelpScreenState { id: centre }
    Component.onCompleted: centre.load()

    readonly property color accent: AppColors.dark ? "#FFD400" : "#8A6420"

    // Tab may land on a line below or above the fold (a question, a ticket,
    // the buttons under the list, the search field): the list follows it.
    ZvKeysInSight { flickable: list; margin: 8 }

    function openRaise() {
        ZvSheets.show(screen, raiseSheet, {centre: centre}, {}, null)
    }
    function openTicket(index) {
        centre.ticketSheetOpened()
        ZvSheets.show(screen, ticketSheet, {ticketIndex: index, centre: centre}, {},
                      function(result) {
                          if (!screen) return
                          centre.ticketSheetClosed()
                          if (result === "chat") centre.openChat()
                      })
    }

    Component { id: raiseSheet; RaiseTicketSheet { } }
    Component { id: ticketSheet; SupportTicketSheet { } }

    ZvAppHeader {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: "Help"
        subtitle: centre.subtitle
        onBack: AppRouter.maybePop()
    }

    ZvSearchHeaderList {
        id: list
        objectName: "helpList"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Dragging the list puts the keyboard away.
        onMovementStarted: forceActiveFocus()
        model: KeyedRowsModel { keyName: "key"; rows: centre.rows }

        header: Column {
            width: list.width
            topPadding: 8
            spacing: 14
            DownloadsSearchBar {
                id: search
                x: 16; width: parent.width - 32
                fieldName: "helpSearchField"
                clearName: "helpSearchClear"
                hint: "Search for help, e.g. ‘payment’"
                onEdited: text => centre.searchText = text
                onCleared: centre.clearSearch()
            }
            ZvSectionHeader { x: 16; width: parent.width - 32; title: "Choose a topic" }
            ListView {
                id: chips
                objectName: "helpTopicChips"
                x: 16; width: parent.width - 32
                height: 38
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: centre.topicLabels
                header: Item {
                    width: allChip.width + 8; height: allChip.height
                    ZvChoiceChip {
                        id: allChip
                        objectName: "helpChip_All"
                        label: "All"; fontSize: 12.5
                        selected: centre.chosenLabel === ""
                        onTap: centre.chooseTopic("")
                    }
                }
                delegate: ZvChoiceChip {
                    required property string modelData
                    required property int index
                    objectName: "helpChip_" + modelData
                    label: modelData; fontSize: 12.5
                    selected: centre.chosenLabel === modelData
                    onTap: centre.chooseTopic(modelData)
                    onActiveFocusChanged: if (activeFocus) chips.positionViewAtIndex(index, ListView.Contain)
                }
            }
            ZvSectionHeader {
                objectName: "helpQuestionsHeader"
                x: 16; width: parent.width - 32
                title: centre.questionsHeader
            }
        }

        delegate: Loader {
            id: line
            required property var row
            required property int index
            width: list.width
            sourceComponent: row.kind === "caption" ? captionLine
                           : row.kind === "question" ? questionLine
                           : row.kind === "none" ? noneLine
                           : row.kind === "ticketsHeader" ? ticketsHeaderLine
                           : row.kind === "ticketsError" ? ticketsErrorLine
                           : ticketLine

            // Declared here so that each line reads its own row.
            Component {
                id: captionLine
                Text {
                    leftPadding: 16; rightPadding: 16; topPadding: 12; bottomPadding: 2
                    text: line.row.text
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.DemiBold
                    color: AppColors.textSecondary
                }
            }

            Component {
                id: questionLine
                HelpQuestionRow {
                    row: line.row
                    accent: screen.accent
                    onToggled: centre.toggleQuestion(row.key)
                    onLinkTapped: address => centre.openLink(address)
                }
            }

            Component {
                id: noneLine
                Text {
                    objectName: "helpNoAnswers"
                    padding: 24
                    text: line.row.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.family: "Poppins"; font.pixelSize: 13
                    color: AppColors.textSecondary
                }
            }

            Component {
                id: ticketsHeaderLine
                ZvSectionHeader {
                    objectName: "helpTicketsHeader"
                    title: "Your tickets"
                    insets: ({left: 16, top: 24, right: 16, bottom: 10})
                }
            }

            Component {
                id: ticketsErrorLine
                ZvLoadError {
                    objectName: "helpTicketsError"
                    error: line.row.error
                    onRetry: centre.loadTickets()
                }
            }

            Component {
                id: ticketLine
                Item {
                    readonly property var row: line.row
                    implicitHeight: card.height + 10
                    T.AbstractButton {
                        id: card
                        objectName: "helpTicket_" + row.id
                        x: 16; width: parent.width - 32
                        height: cardColumn.implicitHeight + 28
                        focusPolicy: Qt.TabFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: row.subject
                        TapKeys.onTapped: clicked()
                        onClicked: screen.openTicket(row.index)
                        background: Rectangle {
                            radius: 16
                            color: card.pressed ? Qt.darker(AppColors.containerColor, 1.03) : AppColors.containerColor
                            border.width: 1
                            border.color: AppColors.borderLight
                        }
                        Column {
                            id: cardColumn
                            x: 14; y: 14; width: card.width - 28
                            spacing: 6
                            SupportTicketStatusPill { status: row.status; label: row.statusLabel }
                            Text {
                                width: parent.width
                                text: row.subject
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                                color: AppColors.textPrimary
                            }
                            Text {
                                objectName: "helpTicketMeta"
                                visible: text !== ""
                                width: parent.width
                                text: row.meta
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale
                                color: AppColors.textSecondary
                            }
                        }
                        ZvFocusRing { cornerRadius: 16 }
                    }
                }
            }
        }

        footer: Item {
            width: list.width
            height: actions.height + (centre.hasTickets ? 6 : 24) + 32
            RowLayout {
                id: actions
                x: 16; y: centre.hasTickets ? 6 : 24
                width: parent.width - 32
                spacing: 10
                ZvSoftButton {
                    objectName: "helpRaiseTicket"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Raise a ticket"
                    onTap: screen.openRaise()
                }
                ZvPrimaryButton {
                    objectName: "helpChatWithUs"
                    visible: centre.chatAvailable
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Chat with us"
                    onTap: centre.openChat()
                }
            }
        }
    }
}
