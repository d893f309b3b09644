import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Zolvani

// The challenge hub. StartChallengeState decides; this is its view.
Rectangle {
    id: screen
    objectName: "startChallengeScreen"
    readonly property alias hubState: holder
    readonly property real sideMargin: width >= 900 ? Math.max(24, (width - 760) / 2) : 16
    color: AppColors.surface
    focus: true

    ChallengeTones { id: tones }

    StartChallengeState {
        id: holder
        objectName: "startChallengeState"
    }

    Keys.onEscapePressed: holder.back()
    // The keyboard comes to the page whenever it is shown, so Escape and Tab work at once.
    T.StackView.onActivated: forceActiveFocus()

    ZvAppHeader {
        id: header
        objectName: "startChallengeHeader"
        width: parent.width
        title: "Challenger Drill"
        belowTitle: Component {
            Rectangle {
                objectName: "startChallengeModeBadge"
                width: badgeText.implicitWidth + 16; height: badgeText.implicitHeight + 6; radius: height / 2
                color: tones.goldTint
                ChallengeDisplayText {
                    id: badgeText
                    anchors.centerIn: parent
                    text: "1V1"; size: 11; spacing: 1
                    color: tones.goldAccent
                }
            }
        }
        onBack: holder.back()
        actions: [
            ZvIconButton {
                objectName: "startChallengeSoundButton"
                glyph: holder.sfxEnabled ? "volume_up" : "volume_off"
                label: holder.sfxEnabled ? "Sound effects on" : "Sound effects off"
                onTap: holder.toggleSfx()
            }
        ]
    }

    Flickable {
        id: flick
        objectName: "startChallengeFlick"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: rankBar.top }
        contentHeight: column.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        onDragEnded: if (contentY < -70) holder.pullToRefresh()

        Rectangle {
            objectName: "startChallengeRefreshing"
            visible: holder.loading && holder.loaded
            y: flick.contentY
            width: flick.width; height: 2
            color: tones.iconGold
        }

        Column {
            id: column
            x: screen.sideMargin
            width: flick.width - 2 * screen.sideMargin
            topPadding: 12
            spacing: 16

            // The hero card: dark in both themes.
            Rectangle {
                objectName: "startChallengeHero"
                width: parent.width
                height: heroColumn.implicitHeight + 40
                radius: 20
                color: "#16140F"
                clip: true
                ChallengeGridPainter { anchors.fill: parent; color: Qt.rgba(1, 1, 1, 0.04) }
                Rectangle {
                    anchors.centerIn: parent
                    width: 260; height: 260; radius: 130
                    gradient: Gradient {
                        orientation: Gradient.Vertical
                        GradientStop { position: 0; color: Qt.rgba(0xF0 / 255, 0xC2 / 255, 0x4A / 255, 0.0) }
                        GradientStop { position: 0.5; color: Qt.rgba(0xF0 / 255, 0xC2 / 255, 0x4A / 255, 0.10) }
                        GradientStop { position: 1; color: Qt.rgba(0xF0 / 255, 0xC2 / 255, 0x4A / 255, 0.0) }
                    }
                }
                Column {
                    id: heroColumn
                    anchors.centerIn: parent
                    width: parent.width - 32
                    spacing: 12
                    Row {
                        width: parent.width
                        spacing: 12
                        Rectangle {
                            width: 44; height: 44; radius: 22
                            color: "transparent"
                            border.width: 2; border.color: "#F0C24A"
                            Accessible.role: Accessible.Graphic
                            Accessible.name: holder.heroName
                            ChallengeAvatar {
                                anchors.centerIn: parent
                                visible: holder.pictureUrl !== ""
                                name: holder.displayName
                                url: holder.pictureUrl
                            }
                            ChallengeDummyAvatar {
                                objectName: "startChallengeDummyAvatar"
                                anchors.centerIn: parent
                                visible: holder.pictureUrl === ""
                                size: 36; round: true
                            }
                        }
                        Column {
                            width: parent.width - 44 - 36 - 24
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                objectName: "startChallengeHeroName"
                                width: parent.width
                                text: holder.heroName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
                                color: "white"
                            }
                            Text {
                                objectName: "startChallengeHeroSubtitle"
                                width: parent.width
                                text: holder.heroSubtitle
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: "Poppins"; font.pixelSize: 13
                                color: "#C9C3B4"
                            }
                        }
                        // The rank shield: decoration only.
                        Item {
                            width: 36; height: 40
                            anchors.verticalCenter: parent.verticalCenter
                            Accessible.ignored: true
                            Text {
                                anchors.centerIn: parent
                                text: "shield"
                                font.family: "Material Icons Round"; font.pixelSize: 38
                                color: "#F0C24A"
                            }
                            Text {
                                anchors.centerIn: parent
                                text: "star"
                                font.family: "Material Icons Round"; font.pixelSize: 16
                                color: "#16140F"
                            }
                        }
                    }
                    ChallengeStartButton {
                        id: startButton
                        objectName: "startChallengeButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        onTapped: holder.startChallenge()
                    }
                    ChallengeDisplayText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Start Challenge"
                        size: 16; spacing: 1
                        color: "#F0C24A"
                    }
                }
            }

            ZvSectionHeader { width: parent.width; title: "How to Start" }

            // The rules card.
            Rectangle {
                objectName: "startChallengeRules"
                width: parent.width
                height: rules.implicitHeight + 32
                radius: 16
                color: tones.card
                border.width: 1; border.color: tones.cardBorder
                Column {
                    id: rules
                    x: 16; y: 16
                    width: parent.width - 32
                    Repeater {
                        model: [
                            {glyph: "people", title: "Get paired", text: "Matched with someone online now"},
                            {glyph: "timer", title: "Same paper, same clock", text: "Same questions, one timer"},
                            {glyph: "assignment_turned_in", title: "Start Test", text: "Challenge your Competitor"}
                        ]
                        Row {
                            width: rules.width
                            spacing: 12
                            Column {
                                Rectangle {
                                    width: 40; height: 40; radius: 12
                                    color: tones.goldTint
                                    Text {
                                        anchors.centerIn: parent
                                        text: modelData.glyph
                                        font.family: "Material Icons Round"; font.pixelSize: 22
                                        color: tones.iconGold
                                    }
                                }
                                Rectangle {
                                    visible: index < 2
                                    x: 19; width: 2; height: 18
                                    color: tones.cardBorder
                                }
                            }
                            Column {
                                width: rules.width - 52
                                topPadding: 2
                                Text {
                                    width: parent.width
                                    text: modelData.title
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.DemiBold
                                    color: AppColors.textPrimary
                                }
                                Text {
                                    width: parent.width
                                    text: modelData.text
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.family: "Poppins"; font.pixelSize: 13
                                    color: AppColors.textSecondary
                                }
                            }
                        }
                    }
                }
            }

            Row {
                id: links
                width: parent.width
                spacing: 12
                readonly property real tileWidth: (width - spacing) / 2
                readonly property real tileHeight: Math.max(leaderboardTile.implicitHeight, historyTile.implicitHeight)
                ChallengeLinkTile {
                    id: leaderboardTile
                    objectName: "startChallengeLeaderboardTile"
                    width: links.tileWidth; height: links.tileHeight
                    glyph: "emoji_events"; title: "Leaderboard"; subtitle: "Top players"
                    onTapped: holder.openLeaderboard()
                }
                ChallengeLinkTile {
                    id: historyTile
                    objectName: "startChallengeHistoryTile"
                    width: links.tileWidth; height: links.tileHeight
                    glyph: "history"; title: "Past challenges"; subtitle: "Your results"
                    onTapped: holder.openHistory()
                }
            }
        }
    }

    // The next-rank bar, pinned under the list.
    Rectangle {
        id: rankBar
        objectName: "startChallengeRankBar"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 56
        color: AppColors.surface
        Accessible.role: Accessible.StaticText
        Accessible.name: holder.nextRankSpoken
        Row {
            x: screen.sideMargin
            width: parent.width - 2 * screen.sideMargin
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            Rectangle {
                id: pill
                width: pillText.implicitWidth + 20; height: 28; radius: 14
                color: tones.goldTint
                Accessible.ignored: true
                Text {
                    id: pillText
                    objectName: "startChallengeNextRankText"
                    anchors.centerIn: parent
                    text: holder.nextRankText
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
                    color: tones.goldAccent
                }
            }
            Rectangle {
                id: track
                width: parent.width - pill.width - 12; height: 6; radius: 3
                anchors.verticalCenter: parent.verticalCenter
                color: tones.track
                Accessible.ignored: true
                Rectangle {
                    objectName: "startChallengeNextRankFill"
                    width: track.width * holder.nextRankProgress; height: parent.height; radius: 3
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#F6D77D" }
                        GradientStop { position: 1; color: "#E2AC3A" }
                    }
                }
            }
        }
    }
}
