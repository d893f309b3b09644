import QtQuick
import Zolvani

// One podium place: the medal-ringed avatar with its rank chip, the name,
// the subtitle and the score. The winner's card is taller, bordered in gold,
// lifted and crowned.
Item {
    id: slot
    property var entry: ({})
    property int podiumIndex: 0
    readonly property bool first: podiumIndex === 0
    readonly property color medal: ZvLeaderboardKit.medalColor(podiumIndex)
    readonly property real crownHeight: first ? 22 * AppTheme.textScale : 0
    implicitHeight: crownHeight + card.implicitHeight + (first ? 3 : 0)

    Text {
        objectName: "zvLeaderboardCrown"
        visible: slot.first
        anchors.horizontalCenter: parent.horizontalCenter
        y: 0
        height: slot.crownHeight
        text: "👑"
        lineHeight: 1.0
        font.pixelSize: 22 * AppTheme.textScale
        horizontalAlignment: Text.AlignHCenter
    }

    ZvSoftShadow {
        visible: slot.first
        anchors.fill: card
        anchors.margins: -reach
        color: AppColors.withOpacity(slot.medal, AppColors.dark ? 0.18 : 0.28)
        cornerRadius: 16
        blur: 16
        dy: 6
    }

    Rectangle {
        id: card
        objectName: "zvLeaderboardPodiumCard"
        width: slot.width
        y: slot.crownHeight
        implicitHeight: content.implicitHeight + 2 * (slot.first ? 16 : 12)
        height: implicitHeight
        radius: 16
        border.width: slot.first ? 1.6 : 1
        border.color: slot.first ? slot.medal : AppColors.borderLight
        gradient: Gradient {
            GradientStop {
                position: 0
                color: AppColors.dark ? AppColors.withOpacity("#FFD400", slot.first ? 0.20 : 0.10)
                                      : (slot.first ? "#FFEFA6" : "#FFF6D8")
            }
            GradientStop {
                position: 1
                color: AppColors.dark ? AppColors.withOpacity("#FFD400", 0.03)
                                      : (slot.first ? "#FFFBEA" : AppColors.containerColor)
            }
        }

        Column {
            id: content
            x: 4
            y: slot.first ? 16 : 12
            width: card.width - 8
            spacing: 0
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: avatar.size
                height: avatar.size + 9
                ZvLeaderboardAvatar {
                    id: avatar
                    name: slot.entry.name || ""
                    url: slot.entry.avatarUrl === undefined ? null : slot.entry.avatarUrl
                    size: slot.first ? 66 : 58
                    hasRing: true
                    ring: slot.medal
                }
                Rectangle {
                    objectName: "zvLeaderboardRankChip"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    width: chipText.implicitWidth + 14 + 3
                    height: chipText.implicitHeight + 3 + 3
                    radius: 20
                    color: slot.medal
                    border.width: 1.5
                    border.color: AppColors.containerColor
                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: "#" + slot.entry.rank
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.ExtraBold
                        color: "#16140F"
                    }
                }
            }
            Item { width: 1; height: 6 }
            Text {
                objectName: "zvLeaderboardPodiumName"
                textFormat: Text.PlainText
                width: parent.width
                text: slot.entry.name || ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                lineHeight: 1.2
                font.family: "Poppins"; font.pixelSize: (slot.first ? 15 : 14) * AppTheme.textScale; font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            Text {
                visible: !!slot.entry.subtitle
                width: parent.width
                text: slot.entry.subtitle || ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale
                color: AppColors.textSecondary
            }
            Item { width: 1; height: 2 }
            ZvLeaderboardScore {
                objectName: "zvLeaderboardPodiumScore"
                width: parent.width
                score: slot.entry.score || ""
                suffix: slot.entry.scoreSuffix || ""
                size: slot.first ? 21 : 18
                fit: true
            }
        }
    }
}
