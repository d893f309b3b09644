import QtQuick
import Zolvani

// One row of the channel's message list as ChatMessageListModel gives it:
// the typing bubble, the unread divider, a service notice, a poll or a
// message bubble, under its day separator when it starts a day.
Column {
    id: row
    required property string kind
    required property string messageId
    required property var message
    required property string dayLabel
    property string channelName: ""
    property bool animate: false
    property bool highlighted: false
    signal react(string messageId, string emoji)
    signal vote(string messageId, int optionIndex)
    signal share(var message)
    signal menuRequested(var message, Item bubble)
    signal noticeTap(string targetId)

    Item {
        visible: row.dayLabel !== ""
        width: row.width; height: visible ? dayPill.height + 24 : 0
        Rectangle {
            id: dayPill
            anchors.centerIn: parent
            width: dayText.implicitWidth + 20; height: dayText.implicitHeight + 8
            radius: 20
            color: AppColors.dark ? Qt.rgba(0.12, 0.14, 0.2, 0.85) : Qt.rgba(1, 1, 1, 0.85)
            Text { id: dayText; anchors.centerIn: parent; text: row.dayLabel; textFormat: Text.PlainText; font.pixelSize: 12; font.weight: Font.DemiBold; color: AppColors.chatTextSecondary }
        }
    }
    Loader {
        width: row.width
        sourceComponent: row.kind === "typing" ? typing : row.kind === "divider" ? divider
                       : row.kind === "service" ? service : row.kind === "poll" ? poll : row.kind === "message" ? bubble : null
    }
    Component { id: typing; TypingBubble {} }
    Component {
        id: divider
        Item {
            objectName: "unreadDivider"
            height: 16 + label.height + 16
            Rectangle { x: 16; width: (parent.width - label.width) / 2 - 24; height: 1; anchors.verticalCenter: parent.verticalCenter; color: "#0066EB"; opacity: 0.4 }
            Rectangle {
                id: label
                anchors.centerIn: parent
                width: labelText.implicitWidth + 20; height: labelText.implicitHeight + 8; radius: 12
                color: Qt.rgba(0, 0.4, 0.92, 0.12)
                Text { id: labelText; anchors.centerIn: parent; text: "Unread Messages"; font.pixelSize: 11; font.weight: Font.DemiBold; color: "#0066EB" }
            }
            Rectangle { anchors.right: parent.right; anchors.rightMargin: 16; width: (parent.width - label.width) / 2 - 24; height: 1; anchors.verticalCenter: parent.verticalCenter; color: "#0066EB"; opacity: 0.4 }
        }
    }
    Component {
        id: service
        ServiceMessageBubble { message: row.message; onNoticeTap: (target) => row.noticeTap(target) }
    }
    Component {
        id: poll
        Rectangle {
            height: pollBubble.height
            radius: 16
            color: row.highlighted ? (AppColors.dark ? Qt.rgba(0, 0.4, 0.92, 0.22) : Qt.rgba(0.22, 0.74, 0.97, 0.18)) : "transparent"
            Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 300 } }
            PollBubble {
                id: pollBubble
                width: parent.width
                message: row.message
                channelName: row.channelName
                onVote: (index) => row.vote(row.messageId, index)
                onReact: (emoji) => row.react(row.messageId, emoji)
                onShare: row.share(row.message)
                onMenuRequested: row.menuRequested(row.message, pollBubble)
            }
        }
    }
    Component {
        id: bubble
        Rectangle {
            height: messageBubble.height
            radius: 16
            color: row.highlighted ? (AppColors.dark ? Qt.rgba(0, 0.4, 0.92, 0.22) : Qt.rgba(0.22, 0.74, 0.97, 0.18)) : "transparent"
            Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 300 } }
            MessageBubble {
                id: messageBubble
                width: parent.width
                message: row.message
                animate: row.animate
                onReact: (emoji) => row.react(row.messageId, emoji)
                onShare: row.share(row.message)
                onMenuRequested: row.menuRequested(row.message, messageBubble)
            }
        }
    }
}
