import QtQuick
import Zolvani

// A ranked row from fourth place down.
Rectangle {
    id: row
    property var entry: ({})
    property bool isLast: false
    implicitHeight: Math.max(avatar.height, texts.implicitHeight, rankText.implicitHeight, score.implicitHeight) + 8
    height: implicitHeight
    color: entry.isMe ? (AppColors.dark ? AppColors.withOpacity("#FFD400", 0.10) : "#FFF6D8") : "transparent"

    Text {
        id: rankText
        objectName: "zvLeaderboardRowRank"
        x: 12
        width: 30
        anchors.verticalCenter: parent.verticalCenter
        text: row.entry.rank
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold
        color: AppColors.textSecondary
    }
    ZvLeaderboardAvatar {
        id: avatar
        x: 42
        anchors.verticalCenter: parent.verticalCenter
        name: row.entry.name || ""
        url: row.entry.avatarUrl === undefined ? null : row.entry.avatarUrl
        size: 40
    }
    Column {
        id: texts
        x: avatar.x + avatar.width + 12
        width: row.width - x - 12 - score.implicitWidth
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "zvLeaderboardRowName"
            textFormat: Text.PlainText
            width: parent.width
            text: row.entry.name || ""
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: "Poppins"; font.pixelSize: 15.5 * AppTheme.textScale; font.weight: Font.Medium
            color: AppColors.textPrimary
        }
        Text {
            visible: !!row.entry.subtitle
            width: parent.width
            text: row.entry.subtitle || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale
            color: AppColors.textSecondary
        }
    }
    ZvLeaderboardScore {
        id: score
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        score: row.entry.score || ""
        suffix: row.entry.scoreSuffix || ""
        size: 15.5
    }
    Rectangle {
        objectName: "zvLeaderboardRowRule"
        visible: !row.isLast
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppColors.dark ? Qt.rgba(1, 1, 1, 20 / 255) : Qt.rgba(0x16 / 255, 0x14 / 255, 0x0F / 255, 20 / 255)
    }
}
