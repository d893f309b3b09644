import QtQuick
import QtQuick.Layouts
import Zolvani

// Who answered a live poll and how fast, fastest first; the student's own
// answer is outlined.
Item {
    id: page
    objectName: "chatPollLeaderboard"
    // Rows as LivePollCard.leaderboard gives them: userName, time, isMine.
    property var votes: []
    property var zvRouteKey: 0

    Rectangle { anchors.fill: parent; color: AppColors.backgroundColor }

    ZvAppHeader {
        id: header
        anchors { top: parent.top; left: parent.left; right: parent.right }
        title: "Leaderboard"
        onBack: AppRouter.maybePop()
    }

    Text {
        objectName: "leaderboardEmpty"
        anchors.centerIn: parent
        visible: page.votes.length === 0
        text: "No attempts found"
        font.family: "Poppins"; font.pixelSize: 14
        color: AppColors.textSecondary
    }

    ListView {
        objectName: "leaderboardList"
        visible: page.votes.length > 0
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        clip: true
        model: page.votes
        spacing: 8
        delegate: Column {
            required property var modelData
            required property int index
            width: ListView.view.width
            spacing: 8
            Rectangle {
                visible: index > 0
                width: parent.width; height: 1
                color: AppColors.divider
            }
            Rectangle {
                objectName: "leaderboardRow"
                width: parent.width
                height: 52
                radius: 16
                color: AppColors.card
                border.width: 1.5
                border.color: modelData.isMine ? "#151F42" : "transparent"
                RowLayout {
                    anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
                    Text {
                        Layout.fillWidth: true
                        text: modelData.userName
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 14; font.bold: true
                        elide: Text.ElideRight
                        color: AppColors.textPrimary
                    }
                    Text {
                        objectName: "leaderboardTime"
                        text: modelData.time
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 13
                        color: AppColors.textSecondary
                    }
                }
            }
        }
    }
}
