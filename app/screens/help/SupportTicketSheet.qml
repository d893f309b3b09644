import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// One ticket with its thread, loaded afresh, and the reply composer while
// the ticket is not closed. Closes with "chat" when the student asks for
// the chat instead.
ColumnLayout {
    id: sheet
    objectName: "supportTicketSheet"
    // Given by the opener: the help centre to report to, and where the
    // ticket stands in its list.
    property HelpScreenState centre
    property int ticketIndex: -1
    readonly property var ticket: thread.ticket
    readonly property color accent: AppColors.dark ? "#FFD400" : "#8A6420"
    spacing: 10
    implicitWidth: 360

    SupportTicketSheetState {
        id: thread
        centre: sheet.centre
        onTicketLoaded: t => { if (sheet.centre) sheet.centre.ticketSheetLoaded(t) }
        onTicketReplied: t => { if (sheet.centre) sheet.centre.ticketSheetReplied(t) }
    }
    // The frame hands the opener's properties over once the sheet is built.
    readonly property bool given: centre !== null && ticketIndex >= 0
    onGivenChanged: if (given) thread.setup(centre.ticketAt(ticketIndex))

    function close(value) { const s = ZvKit.sheetOf(sheet); if (s) s.done(value) }

    ZvSheetHeader {
        Layout.fillWidth: true
        title: sheet.ticket.subject
        subtitle: sheet.ticket.subtitle
        showClose: true
    }
    Row {
        spacing: 10
        SupportTicketStatusPill { status: sheet.ticket.status; label: sheet.ticket.statusLabel }
        Text {
            objectName: "ticketRaised"
            visible: text !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: sheet.ticket.raised
            font.family: "Poppins"; font.pixelSize: 12
            color: AppColors.textSecondary
        }
    }
    Text {
        objectName: "ticketReplyBy"
        Layout.fillWidth: true
        visible: text !== ""
        text: sheet.ticket.replyBy
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.DemiBold
        color: AppColors.textPrimary
    }

    ZvSpinner {
        objectName: "ticketLoading"
        Layout.alignment: Qt.AlignHCenter
        visible: !thread.loaded && !thread.failed
    }
    ZvLoadError {
        objectName: "ticketLoadError"
        Layout.fillWidth: true
        visible: thread.failed
        error: thread.error
        onRetry: thread.load()
    }

    ColumnLayout {
        Layout.fillWidth: true
        visible: thread.loaded
        spacing: 10
        TicketBubble {
            objectName: "ticketMessage"
            Layout.fillWidth: true
            visible: sheet.ticket.message !== ""
            header: "You wrote"
            text: sheet.ticket.message
            linkLabel: sheet.ticket.attachmentUrl !== "" ? "View screenshot" : ""
            accent: sheet.accent
            onLinkTapped: thread.openLink(sheet.ticket.attachmentUrl)
        }
        ListView {
            objectName: "ticketReplies"
            Layout.fillWidth: true
            Layout.preferredHeight: contentHeight
            interactive: false
            spacing: 10
            model: KeyedRowsModel { keyName: "key"; rows: sheet.ticket.replies || [] }
            delegate: TicketBubble {
                required property var row
                width: ListView.view.width
                fromSupport: row.fromSupport
                header: row.header
                text: row.text
                linkLabel: row.fileUrl !== "" ? "View attachment" : ""
                accent: sheet.accent
                onLinkTapped: thread.openLink(row.fileUrl)
            }
        }
        Text {
            objectName: "ticketNoReply"
            visible: sheet.ticket.noReplyYet
            text: "No reply yet."
            font.family: "Poppins"; font.pixelSize: 13
            color: AppColors.textSecondary
        }
        TicketComposer {
            Layout.fillWidth: true
            visible: !sheet.ticket.closed
            thread: thread
        }
    }

    ZvSoftButton {
        objectName: "ticketChatWithUs"
        Layout.fillWidth: true
        visible: sheet.centre !== null && sheet.centre.chatAvailable
        label: "Chat with us"
        glyph: "chat_bubble_outline"
        onTap: sheet.close("chat")
    }
}
