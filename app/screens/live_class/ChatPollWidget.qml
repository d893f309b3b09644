import QtQuick
import QtQuick.Layouts
import Zolvani

// One poll of a live class: question, countdown, options, and after the end
// each option's result with a way to the leaderboard.
Rectangle {
    id: card
    property string pollId
    property var start: 0
    property string roomId
    property bool pinned: false
    property bool expanded: false
    readonly property alias state_: pollState
    // The card follows the theme where it stands (the side panel is always dark).
    readonly property bool dark: AppTheme.dark
    readonly property color ink: dark ? "#F5F3EE" : "#0F172A"
    readonly property color inkSoft: dark ? "#A8A49B" : "#64748B"

    objectName: "pollCard_" + pollId
    radius: 12
    color: dark ? "#1E1E22" : "#FFFFFF"
    border.color: dark ? "#34343A" : "#E2E8F0"
    implicitHeight: column.implicitHeight + (pinned ? 16 : 24)

    LivePollCard { id: pollState; pollId: card.pollId; start: card.start; roomId: card.roomId }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: card.pinned ? 8 : 12 }
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "pollQuestion"
                Layout.fillWidth: true
                text: pollState.question
                textFormat: Text.PlainText
                font.bold: true
                wrapMode: Text.Wrap
                color: card.ink
            }
            Text {
                objectName: "pollLeaderboardButton"
                visible: pollState.ended
                text: "Leaderboard"
                color: card.dark ? "#5C9DFF" : "#0066EB"
                MouseArea { anchors.fill: parent; onClicked: pollState.openLeaderboard() }
            }
            Text {
                objectName: "pollExpandButton"
                visible: card.pinned
                text: card.expanded ? "expand_less" : "expand_more"
                font.family: "Material Icons Round"
                font.pixelSize: 22
                color: "#9E9E9E"
                MouseArea { anchors.fill: parent; onClicked: card.expanded = !card.expanded }
            }
        }
        ColumnLayout {
            objectName: "pollBody"
            Layout.fillWidth: true
            spacing: 6
            visible: !card.pinned || card.expanded || opacity > 0
            opacity: !card.pinned || card.expanded ? 1 : 0
            Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 300 } }
            Layout.preferredHeight: opacity > 0 ? implicitHeight : 0
            Rectangle {
                objectName: "pollCountdown"
                Layout.fillWidth: true
                height: 22
                radius: 11
                color: "#9E9E9E"
                clip: true
                Rectangle { width: parent.width * pollState.fraction; height: parent.height; radius: 11; color: "#151F42" }
                Text { anchors.centerIn: parent; text: pollState.timeText; color: "white"; font.pixelSize: 12 }
            }
            Repeater {
                model: pollState.options
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    objectName: "pollOption_" + index
                    Layout.fillWidth: true
                    implicitHeight: optionRow.implicitHeight + 16
                    radius: 8
                    color: !pollState.ended && modelData.isMine ? "#9E9E9E" : "transparent"
                    border.width: 1
                    border.color: pollState.ended ? modelData.resultColor : (modelData.isMine ? "transparent" : "#9E9E9E")
                    Rectangle {
                        visible: pollState.ended
                        width: parent.width * modelData.share
                        height: parent.height
                        radius: 8
                        color: modelData.resultColor
                        opacity: 0.2
                    }
                    RowLayout {
                        id: optionRow
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 10 }
                        Text { Layout.fillWidth: true; text: modelData.text; textFormat: Text.PlainText; wrapMode: Text.Wrap; color: card.ink }
                        Text { visible: pollState.ended; text: modelData.percentText; textFormat: Text.PlainText; color: card.ink; font.bold: true }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: !pollState.ended && !pollState.hasVoted
                        onClicked: pollState.vote(index)
                    }
                }
            }
        }
    }
}
