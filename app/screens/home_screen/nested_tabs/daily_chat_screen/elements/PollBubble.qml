import QtQuick
import QtQuick.Templates as T
import Zolvani

// A channel poll and the student's one vote. A quiz answers at once:
// confetti for the right option, a shake for a wrong one. Bars grow only when
// the poll turns voted while shown; a poll first shown voted is full at once.
Item {
    id: pollBubble
    objectName: "pollBubble"
    property var message: ({})
    property string channelName: ""
    property bool showShare: true
    signal vote(int optionIndex)
    signal react(string emoji)
    signal share()
    signal menuRequested()

    readonly property var poll: message.poll || ({})
    readonly property bool voted: poll.hasVoted === true
    readonly property color accent: AppColors.dark ? "#60A5FA" : "#0066EB"
    property real barValue: voted ? 1 : 0
    property bool wasVoted: voted
    onVotedChanged: {
        if (voted && !wasVoted) ZvKit.play(grow)
        wasVoted = voted
    }
    NumberAnimation { id: grow; target: pollBubble; property: "barValue"; from: 0; to: 1; duration: 600; easing.type: Easing.OutCubic }

    implicitHeight: card.height + 6
    // Reached by Tab; the menu key opens the message's menu, as a right-click does.
    activeFocusOnTab: true
    Keys.onMenuPressed: pollBubble.menuRequested()
    Accessible.role: Accessible.ListItem

    function choose(index) {
        if (voted) return
        pollBubble.vote(index)
        if (poll.isQuiz) {
            if (poll.options[index].isCorrect) ConfettiOverlay.celebrate(pollBubble)
            else ZvKit.play(shake)
        }
    }

    Rectangle {
        id: card
        width: Math.min(pollBubble.width - 10 - (pollBubble.showShare ? 44 : 38), (Window.window ? Window.window.width : pollBubble.width) * 0.95, 560)
        height: column.height + 20
        x: 10 + shakeOffset.dx
        y: 3
        radius: 16
        color: AppColors.incoming
        border.width: 0.6; border.color: AppColors.incomingBorder
        QtObject { id: shakeOffset; property real dx: 0 }
        Column {
            id: column
            x: 12; y: 10
            width: card.width - 24
            spacing: 6
            Text {
                visible: pollBubble.channelName !== ""
                width: parent.width
                text: pollBubble.channelName
                textFormat: Text.PlainText; elide: Text.ElideRight
                font.pixelSize: 14; font.bold: true; color: pollBubble.accent
            }
            Row {
                spacing: 8
                width: parent.width
                Rectangle { width: 8; height: 8; radius: 4; color: "#22C55E"; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    width: parent.width - 16
                    text: pollBubble.poll.question || ""
                    textFormat: Text.PlainText; wrapMode: Text.Wrap
                    font.pixelSize: 16; font.bold: true; color: AppColors.chatTextPrimary
                }
            }
            Text {
                text: pollBubble.poll.kindLabel || ""
                font.pixelSize: 12; color: AppColors.chatTextSecondary
            }
            Repeater {
                model: pollBubble.poll.options || []
                delegate: T.AbstractButton {
                    id: option
                    required property var modelData
                    required property int index
                    objectName: "pollOption"
                    width: column.width
                    implicitHeight: optionColumn.implicitHeight + 12
                    topPadding: 6
                    bottomPadding: 6
                    focusPolicy: Qt.TabFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.text
                    readonly property bool wrongPick: pollBubble.voted && pollBubble.poll.isQuiz && modelData.isMe && !modelData.isCorrect
                    readonly property bool correctOne: pollBubble.voted && pollBubble.poll.isQuiz && modelData.isCorrect
                    readonly property bool chosen: pollBubble.voted && !pollBubble.poll.isQuiz && modelData.isMe
                    readonly property color tone: correctOne ? "#10B981" : wrongPick ? "#EF4444" : chosen ? "#0066EB" : AppColors.chatTextSecondary
                    TapKeys.onTapped: pollBubble.choose(index)
                    onClicked: pollBubble.choose(index)
                    contentItem: Column {
                        id: optionColumn
                        spacing: 6
                        Row {
                            spacing: 12
                            width: option.width
                            Rectangle {
                                width: 20; height: 20; radius: 10
                                color: option.correctOne || option.wrongPick ? option.tone : "transparent"
                                border.width: option.chosen ? 6 : (option.correctOne || option.wrongPick ? 0 : 1.5)
                                border.color: option.chosen ? "#0066EB" : Qt.alpha(AppColors.chatTextSecondary, 0.5)
                                Behavior on border.width { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 250 } }
                                Text {
                                    anchors.centerIn: parent
                                    visible: option.correctOne || option.wrongPick
                                    text: option.correctOne ? "✓" : "✕"
                                    color: "white"; font.pixelSize: 12; font.bold: true
                                }
                            }
                            Text {
                                width: option.width - 32 - (percent.visible ? percent.width + 8 : 0)
                                text: option.modelData.text
                                textFormat: Text.PlainText; wrapMode: Text.Wrap
                                font.pixelSize: 14
                                font.weight: option.correctOne || option.wrongPick || option.chosen ? Font.DemiBold : Font.Normal
                                color: option.correctOne || option.wrongPick || option.chosen ? option.tone : AppColors.chatTextPrimary
                            }
                            Text {
                                id: percent
                                visible: pollBubble.voted
                                text: option.modelData.percentLabel
                                textFormat: Text.PlainText
                                font.pixelSize: 13; font.weight: Font.DemiBold
                                color: option.correctOne || option.wrongPick || option.chosen ? option.tone : AppColors.chatTextSecondary
                            }
                        }
                        Rectangle {
                            visible: pollBubble.voted
                            x: 32; width: option.width - 32; height: 5; radius: 2.5
                            color: AppColors.incomingBorder
                            Rectangle {
                                objectName: "pollBar"
                                height: parent.height; radius: 2.5
                                width: parent.width * option.modelData.fraction * pollBubble.barValue
                                color: option.correctOne || option.wrongPick || option.chosen ? option.tone
                                     : Qt.alpha(AppColors.chatTextSecondary, pollBubble.poll.isQuiz ? 0.25 : 0.4)
                            }
                        }
                    }
                    ZvFocusRing { cornerRadius: 10 }
                }
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: pollBubble.poll.totalLabel || ""
                font.pixelSize: 12; color: AppColors.chatTextSecondary
            }
            Row {
                anchors.right: parent.right
                spacing: 4
                Text { visible: pollBubble.message.isPinned === true; text: "📌"; font.pixelSize: 10 }
                Text {
                    visible: (pollBubble.message.viewCount || 0) > 0
                    text: "👁 " + (pollBubble.message.pollViewLabel || "")
                    font.pixelSize: 11; color: AppColors.chatTextSecondary
                }
                Text { text: pollBubble.message.time || ""; font.pixelSize: 11; color: AppColors.chatTextSecondary }
            }
            ReactionChips {
                visible: (pollBubble.message.reactions || []).length > 0
                width: parent.width
                reactions: pollBubble.message.reactions || []
                onReact: (emoji) => pollBubble.react(emoji)
            }
        }
        Rectangle {
            anchors.fill: parent; anchors.margins: -3
            radius: 19; color: "transparent"
            border.width: 2; border.color: AppColors.accentBlue
            visible: pollBubble.activeFocus
        }
        TapHandler { acceptedButtons: Qt.RightButton; onTapped: pollBubble.menuRequested() }
    }
    ShareMessageButton {
        visible: pollBubble.showShare
        x: card.x + card.width + 6
        y: card.y + card.height - height - 4
        onShare: pollBubble.share()
    }
    // 0, 12, −10, 7, −4, 0 px over 450 ms, the steps weighted 1, 2, 2, 2, 1.
    SequentialAnimation {
        id: shake
        NumberAnimation { target: shakeOffset; property: "dx"; to: 12; duration: 56; easing.type: Easing.InOutQuad }
        NumberAnimation { target: shakeOffset; property: "dx"; to: -10; duration: 113; easing.type: Easing.InOutQuad }
        NumberAnimation { target: shakeOffset; property: "dx"; to: 7; duration: 112; easing.type: Easing.InOutQuad }
        NumberAnimation { target: shakeOffset; property: "dx"; to: -4; duration: 113; easing.type: Easing.InOutQuad }
        NumberAnimation { target: shakeOffset; property: "dx"; to: 0; duration: 56; easing.type: Easing.InOutQuad }
    }
}
