import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The match report: the waiting view until the service closed the match,
// then the result, the head-to-head rows and the topic analysis.
Rectangle {
    ChallengeTones { id: tones }
    id: screen
    objectName: "matchAnalysisScreen"
    property var challengeRoomModel
    property bool sfxEnabled: true
    readonly property alias analysisState: holder
    color: AppColors.surface
    focus: true
    // The page takes the keyboard as it comes in, so Escape leaves at once.
    T.StackView.onActivated: forceActiveFocus()

    MatchAnalysisState {
        id: holder
        objectName: "matchAnalysisState"
        challengeRoomModel: screen.challengeRoomModel
        sfxEnabled: screen.sfxEnabled
    }

    ZvAppHeader {
        id: header
        objectName: "matchAnalysisHeader"
        width: parent.width
        title: "Challenge report"
        onBack: AppRouter.maybePop()
    }

    ZvSpinner { visible: holder.loading; anchors.centerIn: parent; size: 28 }

    Column {
        objectName: "matchAnalysisWaiting"
        visible: !holder.loading && holder.view === "waiting"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12
        ZvSpinner { anchors.horizontalCenter: parent.horizontalCenter; size: 22 }
        ChallengeMessage {
            width: parent.width
            title: "Calculating results"
            message: "We're waiting for your opponent to finish or for the final scores to be processed."
        }
        ZvOutlinedButton { objectName: "matchAnalysisRefresh"; width: parent.width; label: "Refresh"; onTap: holder.refresh() }
    }

    ChallengeMessage {
        objectName: "matchAnalysisMessage"
        visible: !holder.loading && holder.view === "message"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        title: holder.messageTitle
        message: holder.messageText
    }

    Flickable {
        id: list
        objectName: "matchAnalysisResult"
        visible: !holder.loading && holder.view === "result"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        readonly property real side: width >= 720 ? Math.max(24, (width - 720) / 2) : 16
        opacity: 0
        onVisibleChanged: if (visible) entrance.restart()
        Component.onCompleted: if (visible) entrance.restart()
        NumberAnimation { id: entrance; target: list; property: "opacity"; from: 0; to: 1; duration: ThemeSettings.reduceMotion ? 0 : 1200; easing.type: Easing.InQuad }

        Column {
            id: column
            x: list.side; y: 12
            width: list.width - 2 * list.side
            spacing: 14

            ChallengeResultCard {
                width: parent.width
                Column {
                    width: parent.width
                    spacing: 10
                    ChallengeDisplayText {
                        objectName: "matchAnalysisHeadline"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: holder.headline
                        size: 30
                        color: holder.outcome === "won" ? tones.won
                               : holder.outcome === "lost" ? tones.lost : tones.drawText
                        Accessible.role: Accessible.AlertMessage
                    }
                    Text {
                        objectName: "matchAnalysisStatus"
                        visible: holder.statusLine !== ""
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: holder.statusLine
                        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
                        color: tones.lost
                    }
                    Item {
                        width: parent.width
                        height: 80
                        Accessible.role: Accessible.StaticText
                        Accessible.name: holder.scoreSpoken
                        Column {
                            width: 90; spacing: 6
                            ChallengePlayerAvatar { anchors.horizontalCenter: parent.horizontalCenter; url: holder.yourPicture }
                            Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "You"; elide: Text.ElideRight
                                   font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                        }
                        Row {
                            id: scores
                            anchors.centerIn: parent
                            spacing: 10
                            // The room between the avatar columns: a score the
                            // service sends long shrinks rather than covering them.
                            readonly property real scoreRoom: Math.max(0, (parent.width - 2 * 90 - 2 * spacing - versus.implicitWidth) / 2)
                            ChallengeDisplayText {
                                objectName: "matchAnalysisYourScore"; text: holder.yourScore; size: 26
                                width: scores.scoreRoom; horizontalAlignment: Text.AlignRight
                                fontSizeMode: Text.HorizontalFit; minimumPixelSize: 10; elide: Text.ElideRight
                            }
                            Text { id: versus; anchors.verticalCenter: parent.verticalCenter; text: "vs"; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
                            ChallengeDisplayText {
                                objectName: "matchAnalysisOpponentScore"; text: holder.opponentScore; size: 26
                                width: scores.scoreRoom
                                fontSizeMode: Text.HorizontalFit; minimumPixelSize: 10; elide: Text.ElideRight
                            }
                        }
                        Column {
                            anchors.right: parent.right
                            width: 90; spacing: 6
                            ChallengePlayerAvatar { anchors.horizontalCenter: parent.horizontalCenter; url: holder.opponentPicture }
                            Text { objectName: "matchAnalysisOpponentName"; width: parent.width; horizontalAlignment: Text.AlignHCenter
                                   text: holder.opponentName; textFormat: Text.PlainText; elide: Text.ElideRight
                                   font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                        }
                    }
                }
            }

            ZvSectionHeader { width: parent.width; title: "Head to head" }
            ChallengeResultCard {
                width: parent.width
                Column {
                    width: parent.width
                    Repeater {
                        model: holder.comparisonRows
                        Item {
                            width: parent.width
                            height: 44
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData.spoken
                            Rectangle { visible: index > 0; width: parent.width; height: 1; color: tones.cardBorder }
                            Text { anchors.verticalCenter: parent.verticalCenter; width: parent.width / 3; elide: Text.ElideRight
                                   text: modelData.you; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
                                   textFormat: Text.PlainText
                                   color: modelData.youBetter ? AppColors.textPrimary : AppColors.textTertiary }
                            Text { anchors.centerIn: parent; text: modelData.label; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12
                                   color: AppColors.textSecondary }
                            Text { anchors { right: parent.right; verticalCenter: parent.verticalCenter } width: parent.width / 3
                                   horizontalAlignment: Text.AlignRight; elide: Text.ElideRight
                                   text: modelData.opponent; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
                                   textFormat: Text.PlainText
                                   color: modelData.opponentBetter ? AppColors.textPrimary : AppColors.textTertiary }
                        }
                    }
                }
            }

            ZvSectionHeader { visible: holder.topicSections.length > 0; width: parent.width; title: "Topic analysis" }
            Repeater {
                model: holder.topicSections
                ChallengeResultCard {
                    id: topicCard
                    width: column.width
                    readonly property color tone: tones.toneOf(modelData.tone)
                    Column {
                        width: parent.width
                        spacing: 8
                        Item {
                            width: parent.width; height: 22
                            Row {
                                spacing: 8
                                anchors.verticalCenter: parent.verticalCenter
                                Rectangle { width: 8; height: 8; radius: 4; color: topicCard.tone; anchors.verticalCenter: parent.verticalCenter }
                                Text { text: modelData.title; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: topicCard.tone }
                            }
                            Text { anchors.right: parent.right; text: modelData.topics.length; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
                        }
                        Repeater {
                            model: modelData.topics
                            Item {
                                width: parent.width; height: Math.max(name.implicitHeight, 24)
                                Text { id: name; width: parent.width - 80; text: modelData.name; textFormat: Text.PlainText
                                       wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                                       font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textPrimary }
                                Text { anchors.right: parent.right; text: modelData.percent; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 13
                                       font.weight: Font.Bold; color: topicCard.tone }
                            }
                        }
                    }
                }
            }
        }
    }
}
