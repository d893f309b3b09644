import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// Past challenges: the totals of the loaded matches as a ring, the rank,
// and one card per match with its report and, once it ended, its solutions.
Rectangle {
    ChallengeTones { id: tones }
    id: screen
    objectName: "matchHistoryScreen"
    property bool sfxEnabled: true
    property var rank
    property var onChange
    readonly property alias historyState: holder
    color: AppColors.surface
    focus: true
    // A page that comes in takes the keyboard, so Escape and Tab work at
    // once; one that comes back gives it to the control that had it when a
    // match was opened from here.
    property Item keyboardAt: null
    readonly property Item focusedNow: Window.activeFocusItem
    function holdsKeyboard() { return ZvKit.holdsKeys(screen) }
    property bool keyboardRing: false
    onFocusedNowChanged: {
        if (focusedNow === screen || !holdsKeyboard()) return
        keyboardAt = focusedNow
        keyboardRing = focusedNow.visualFocus === true
    }
    T.StackView.onActivated: {
        // With the ring only when the keyboard put it there, not a click.
        if (keyboardAt && keyboardAt.visible) keyboardAt.forceActiveFocus(keyboardRing ? Qt.TabFocusReason : Qt.OtherFocusReason)
        else if (!holdsKeyboard()) screen.forceActiveFocus()
    }

    MatchHistoryState {
        id: holder
        objectName: "matchHistoryState"
        sfxEnabled: screen.sfxEnabled
        knownRank: screen.rank
        changeCallback: screen.onChange
    }

    ZvAppHeader {
        id: header
        objectName: "matchHistoryHeader"
        width: parent.width
        title: "Past challenges"
        onBack: AppRouter.maybePop()
    }
    // Tab through the cards scrolls the one with the keyboard into view.
    ZvKeysInSight { flickable: list }

    Item {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }

        ZvSpinner { objectName: "matchHistoryLoader"; anchors.centerIn: parent; size: 28; visible: holder.phase === "loading" }

        ZvLoadError {
            objectName: "matchHistoryError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            visible: holder.phase === "error"
            error: holder.errorText
            onRetry: holder.retry()
        }

        ChallengeMessage {
            objectName: "matchHistoryEmpty"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: holder.phase === "empty"
            title: "No challenges yet"
            message: "Play a Challenger Drill to see your results here."
        }

        // One card per match, each made as it scrolls into view: a long
        // history pages in ten at a time without end.
        ListView {
            id: list
            objectName: "matchHistoryList"
            anchors.fill: parent
            visible: holder.phase === "list"
            clip: true
            spacing: 10
            // A screen of cards made ahead each way: Tab goes on from the
            // card in view to the next, which must be there.
            cacheBuffer: Math.max(0, height)
            // Always draggable, so that it can be pulled down to refresh.
            boundsBehavior: Flickable.DragOverBounds
            C.ScrollBar.vertical: C.ScrollBar {}
            readonly property real side: width >= 760 ? Math.max(24, (width - 720) / 2) : 16
            readonly property real lineWidth: width - 2 * side
            function reportScroll() { holder.scrolledTo(contentY - originY, Math.max(0, contentHeight - height)) }
            // Later, not inside the move: a page asked for from there changes
            // the footer, and with it the height that moved.
            onContentYChanged: Qt.callLater(reportScroll)
            onContentHeightChanged: Qt.callLater(reportScroll)
            onDragEnded: if (contentY - originY < -70) holder.refresh()

            header: Item {
                width: list.width
                height: column.implicitHeight + 12 + 10
                Column {
                    id: column
                    x: list.side; y: 12
                    width: list.lineWidth
                    spacing: 12

                    // The totals of the loaded matches: a ring and its legend.
                    ChallengeResultCard {
                        objectName: "matchHistorySummary"
                        width: parent.width
                        Accessible.role: Accessible.StaticText
                        Accessible.name: holder.summarySpoken
                        Row {
                            width: parent.width
                            spacing: 20
                            Item {
                                width: 96; height: 96
                                ChallengeDonutPainter {
                                    anchors.fill: parent
                                    trackColor: tones.dark ? Qt.rgba(1, 1, 1, 0.12) : "#ECEAE4"
                                    segments: [{count: holder.won, color: tones.won},
                                               {count: holder.lost, color: tones.lost},
                                               {count: holder.drawn, color: tones.draw}]
                                }
                                Column {
                                    anchors.centerIn: parent
                                    Text { objectName: "matchHistoryPlayed"; anchors.horizontalCenter: parent.horizontalCenter
                                           text: holder.won + holder.lost + holder.drawn
                                           font.family: "Poppins"; font.pixelSize: 26; font.weight: Font.Black; color: AppColors.textPrimary }
                                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: "PLAYED"
                                           font.family: "Poppins"; font.pixelSize: 10; font.weight: Font.Bold; font.letterSpacing: 1; color: tones.mute }
                                }
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 96 - parent.spacing
                                spacing: 8
                                Repeater {
                                    model: [{label: "Total won", count: holder.won, color: tones.won},
                                            {label: "Total lost", count: holder.lost, color: tones.lost},
                                            {label: "Total draw", count: holder.drawn, color: tones.draw}]
                                    Item {
                                        required property var modelData
                                        width: parent.width; height: 22
                                        Rectangle { width: 10; height: 10; radius: 5; color: modelData.color; anchors.verticalCenter: parent.verticalCenter }
                                        Text { x: 18; anchors.verticalCenter: parent.verticalCenter; text: modelData.label
                                        textFormat: Text.PlainText
                                               font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textSecondary }
                                        Text { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: modelData.count
                                        textFormat: Text.PlainText
                                               font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; color: AppColors.textPrimary }
                                    }
                                }
                            }
                        }
                    }

                    Rectangle {
                        objectName: "matchHistoryRank"
                        visible: holder.rank > 0
                        width: parent.width
                        height: visible ? 52 : 0
                        radius: 14
                        color: tones.goldTint
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "You're ranked number " + holder.rank
                        Row {
                            anchors.centerIn: parent
                            spacing: 10
                            Text { text: "emoji_events"; font.family: "Material Icons Round"; font.pixelSize: 22; color: tones.gold; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                textFormat: Text.StyledText
                                text: "You're ranked <b><font color='" + tones.gold + "'>#" + holder.rank + "</font></b>"
                                font.family: "Poppins"; font.pixelSize: 15; color: AppColors.textPrimary
                            }
                        }
                    }

                    Text {
                        text: "Challenges"
                        font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold; color: AppColors.textPrimary
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                }
            }

            model: holder.matches
            delegate: ChallengeResultCard {
                id: card
                required property var match
                required property int index
                objectName: "matchHistoryCard" + index
                x: list.side
                width: list.lineWidth
                readonly property color tone: match.result === "won" ? tones.won
                                              : match.result === "lost" ? tones.lost
                                              : match.result === "draw" ? tones.drawText : tones.iconGold
                Column {
                    width: parent.width
                    spacing: 10
                    Item {
                        width: parent.width
                        height: 70
                        Accessible.role: Accessible.StaticText
                        Accessible.name: card.match.spoken
                        Text {
                            objectName: "matchHistoryLabel"
                            text: card.match.label
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; color: card.tone
                        }
                        ChallengePlayerAvatar { x: 0; y: 24; url: card.match.myPicture }
                        Text {
                            objectName: "matchHistoryScores"
                            x: 56; y: 24
                            width: parent.width - 112; height: 44
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 10
                            // A score too long even at the smallest size is cut,
                            // never drawn over the avatars and out of the card.
                            elide: Text.ElideMiddle
                            text: card.match.mine + "  vs  " + card.match.theirs
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 24; font.weight: Font.Bold
                            color: AppColors.textPrimary
                        }
                        ChallengePlayerAvatar { x: parent.width - 44; y: 24; url: card.match.theirPicture }
                    }
                    Row {
                        width: parent.width
                        spacing: 8
                        readonly property int buttons: card.match.solutions ? 2 : 1
                        ZvSoftButton {
                            objectName: "matchHistorySolutions"
                            visible: card.match.solutions
                            compact: true
                            width: (parent.width - (parent.buttons - 1) * 8) / parent.buttons
                            glyph: "assignment_turned_in"
                            label: "Solutions"
                            onTap: holder.openSolutions(card.index)
                        }
                        ZvSoftButton {
                            objectName: "matchHistoryAnalysis"
                            compact: true
                            width: (parent.width - (parent.buttons - 1) * 8) / parent.buttons
                            glyph: "bar_chart"
                            label: "Analysis"
                            onTap: holder.openAnalysis(card.index)
                        }
                    }
                }
            }

            footer: Item {
                width: list.width
                height: more.height + 32
                ZvMoreFooter {
                    id: more
                    objectName: "matchHistoryMore"
                    x: list.side
                    width: list.lineWidth
                    view: list
                    loadingMore: holder.loadingMore
                    failed: holder.loadMoreFailed
                    spinnerSize: 24
                    onRetry: holder.retryMore()
                }
            }
        }
    }
}
