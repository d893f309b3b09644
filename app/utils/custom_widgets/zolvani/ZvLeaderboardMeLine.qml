import QtQuick
import QtQuick.Layouts
import Zolvani

// The signed-in user's line: "You" with rank and score, and the hint under it.
Rectangle {
    id: line
    property var me: ({})
    readonly property color accentBorder: Qt.rgba(0xC9 / 255, 0x96 / 255, 0x2E / 255, 89 / 255)
    readonly property string hintHtml: ZvLeaderboardKit.meHintHtml(me.lead === undefined ? null : me.lead, me.hint || "", AppColors.textPrimary)
    implicitHeight: column.implicitHeight + 20
    height: implicitHeight
    radius: 14
    border.width: 1
    border.color: accentBorder
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: AppColors.dark ? AppColors.withOpacity("#FFD400", 0.16) : "#FFF6D8" }
        GradientStop { position: 1; color: AppColors.dark ? AppColors.withOpacity("#FFD400", 0.06) : AppColors.containerColor }
    }

    Column {
        id: column
        x: 12; y: 10
        width: line.width - 24
        spacing: 0
        RowLayout {
            width: parent.width
            spacing: 0
            ZvLeaderboardAvatar {
                name: line.me.name || "You"
                url: line.me.avatarUrl === undefined ? null : line.me.avatarUrl
                size: 40
                hasRing: true
                ring: line.accentBorder
            }
            Item { implicitWidth: 10 }
            Text {
                objectName: "zvLeaderboardYou"
                Layout.fillWidth: true
                text: "You"
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Item { implicitWidth: 10 }
            Rectangle { implicitWidth: 1; implicitHeight: 26; color: AppColors.borderLight }
            Item { implicitWidth: 10 }
            ZvLeaderboardMeColumn { objectName: "zvLeaderboardMeRank"; label: "RANK"; value: line.me.rank || "" }
            Item { implicitWidth: 10 }
            Rectangle { implicitWidth: 1; implicitHeight: 26; color: AppColors.borderLight }
            Item { implicitWidth: 10 }
            ZvLeaderboardMeColumn { objectName: "zvLeaderboardMeScore"; label: "SCORE"; value: line.me.score || "" }
        }
        Item { width: 1; height: 8; visible: line.hintHtml !== "" }
        Text {
            objectName: "zvLeaderboardMeHint"
            visible: line.hintHtml !== ""
            width: parent.width
            textFormat: Text.StyledText
            text: line.hintHtml
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            lineHeight: 1.3
            font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale
            color: AppColors.textSecondary
        }
    }
}
