import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The one-to-one battle: the clock, both players' live scores, the question
// and the number pad. Back asks to finish early; the battle ends only by
// submitting, and its result dialog leads back to the math games.
Rectangle {
    id: screen
    objectName: "pvpBattleScreen"
    property var room
    // The battle's connection, handed over as the object it is.
    property QtObject socket: null
    readonly property alias battleState: holder
    readonly property color red: AppColors.dark ? "#FF7A7E" : "#E5484D"
    readonly property color gold: "#E8A500"
    color: AppColors.surface
    focus: true
    // The keyboard plays: digits, minus, Backspace and Enter go to the pad.
    Component.onCompleted: {
        forceActiveFocus()
        // The first formula of the battle shows without waiting for the engine.
        if (holder.roomHasFormulas) TexRenderingService.prewarm()
    }
    C.StackView.onActivated: forceActiveFocus()

    PvpBattleState {
        id: holder
        objectName: "pvpBattleState"
        room: screen.room
        socket: screen.socket
    }

    // The leave sheet follows the state: a submission closes it unanswered.
    property var leaveSheet: null
    Connections {
        target: holder
        function onChanged() {
            if (holder.leaveSheetOpen && !screen.leaveSheet) {
                screen.leaveSheet = WorkoutSheets.leave(screen, {
                        title: "Finish early?",
                        message: "Your answers so far will be submitted and the match ends for you.",
                        leaveLabel: "Submit"
                    }, function(submit) {
                        screen.leaveSheet = null
                        // The keyboard comes back to the pad, however the sheet closed.
                        screen.forceActiveFocus()
                        holder.answerLeave(submit)
                    })
            } else if (!holder.leaveSheetOpen && screen.leaveSheet) {
                const sheet = screen.leaveSheet
                screen.leaveSheet = null
                sheet.done(false)
            }
            if (holder.dialog !== "none") dialogCard.forceActiveFocus()
        }
    }

    Keys.onPressed: event => { event.accepted = holder.handleKey(event.key, event.text, event.isAutoRepeat) }
    Keys.onEscapePressed: holder.askToLeave()

    PopScope {
        canPop: false
        onPopRefused: holder.askToLeave()
    }

    CommonAppBar {
        id: header
        objectName: "pvpBattleHeader"
        width: parent.width
        title: holder.loading || holder.questionCount === 0 ? "1v1 battle" : holder.title
        subtitle: holder.loading || holder.questionCount === 0 ? "" : "1v1 battle"
        backAction: function() { holder.askToLeave() }
        ZvLiveBadge { text: "LIVE" }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }

        WorkoutLoader {
            visible: holder.loading || holder.questionCount === 0
        }

        Flickable {
            id: page
            objectName: "pvpBattlePage"
            anchors.fill: parent
            visible: !holder.loading && holder.questionCount > 0
            contentHeight: Math.max(height, content.implicitHeight + 32)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            C.ScrollBar.vertical: C.ScrollBar {}

            // A quick sideways drag moves between questions.
            DragHandler {
                id: swipe
                target: null
                xAxis.enabled: true
                yAxis.enabled: false
                onActiveChanged: if (!active) holder.fling(centroid.velocity.x)
            }

            Column {
                id: content
                width: Math.min(page.width - 32, 720)
                x: (page.width - width) / 2
                y: 16
                spacing: 14

                // The clock.
                Row {
                    id: timer
                    objectName: "pvpBattleTimer"
                    width: parent.width
                    spacing: 10
                    visible: holder.hasClock
                    Rectangle {
                        id: timePill
                        width: timeRow.implicitWidth + 20
                        height: 32
                        radius: 16
                        color: holder.lowTime ? Qt.rgba(0.898, 0.282, 0.302, AppColors.dark ? 0.2 : 0.12) : WorkoutColors.surface2
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "Time left " + holder.timeText
                        Row {
                            id: timeRow
                            anchors.centerIn: parent
                            spacing: 4
                            readonly property color ink: holder.lowTime ? screen.red : AppColors.textPrimary
                            Text { text: "schedule"; font.family: "Material Icons Round"; font.pixelSize: 16; color: timeRow.ink; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                objectName: "pvpBattleTimeText"
                                text: holder.timeText
                                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
                                color: timeRow.ink
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - timePill.width - parent.spacing
                        height: 8
                        radius: 4
                        color: WorkoutColors.track
                        Rectangle {
                            objectName: "pvpBattleTimeBar"
                            height: parent.height
                            radius: 4
                            width: parent.width * holder.remainingFraction
                            color: holder.barColor
                        }
                    }
                }

                // The live score board.
                WorkoutCard {
                    objectName: "pvpBattleBoard"
                    width: parent.width
                    height: 92
                    insets: 14
                    Item {
                        anchors.fill: parent
                        Column {
                            objectName: "pvpBattleMe"
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            width: (parent.width - vs.width) / 2 - 8
                            spacing: 2
                            Accessible.role: Accessible.StaticText
                            Accessible.name: holder.myName + ", " + holder.myScoreText + " points, " + holder.myProgressText
                            Text { width: parent.width; text: holder.myName; elide: Text.ElideRight; maximumLineCount: 1; textFormat: Text.PlainText
                                   font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: screen.gold }
                            Text { objectName: "pvpBattleMyScore"; text: holder.myScoreText
                                   font.family: "Poppins"; font.pixelSize: 24; font.weight: Font.ExtraBold; color: AppColors.textPrimary }
                            Text { text: holder.myProgressText; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                        }
                        Rectangle {
                            id: vs
                            anchors.centerIn: parent
                            width: 40; height: 40; radius: 20
                            color: AppColors.softBg
                            Text { anchors.centerIn: parent; text: "VS"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Black; color: AppColors.textPrimary }
                        }
                        Column {
                            objectName: "pvpBattleOpponent"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            width: (parent.width - vs.width) / 2 - 8
                            spacing: 2
                            Accessible.role: Accessible.StaticText
                            Accessible.name: holder.opponentName + ", " + holder.opponentScoreText + " points, " + holder.opponentProgressText
                            Text { width: parent.width; horizontalAlignment: Text.AlignRight; text: holder.opponentName; elide: Text.ElideRight; maximumLineCount: 1; textFormat: Text.PlainText
                                   font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: "#2E6BCB" }
                            Text { objectName: "pvpBattleOpponentScore"; width: parent.width; horizontalAlignment: Text.AlignRight; text: holder.opponentScoreText
                                   font.family: "Poppins"; font.pixelSize: 24; font.weight: Font.ExtraBold; color: AppColors.textPrimary }
                            Text { width: parent.width; horizontalAlignment: Text.AlignRight; text: holder.opponentProgressText
                                   font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                        }
                    }
                }

                // The question; changing it cross-fades the card.
                WorkoutCard {
                    id: questionCard
                    width: parent.width
                    height: Math.max(96, question.implicitHeight + 28)
                    insets: 14
                    readonly property int shownIndex: holder.currentIndex
                    onShownIndexChanged: fade.restart()
                    NumberAnimation { id: fade; target: questionCard; property: "opacity"; from: 0; to: 1; duration: ThemeSettings.reduceMotion ? 0 : 200 }
                    DynamicMathText {
                        id: question
                        objectName: "pvpBattleQuestion"
                        width: parent.width
                        anchors.verticalCenter: parent.verticalCenter
                        text: holder.questionText
                        fontSize: 22
                        fontWeight: Font.Bold
                        textAlign: Text.AlignHCenter
                    }
                }

                // The answer box with its clear button.
                Row {
                    width: parent.width
                    spacing: 8
                    PracticeBox {
                        objectName: "pvpBattleAnswerBox"
                        width: parent.width - clear.width - parent.spacing
                        isAnswer: true
                        text: holder.answer
                        placeholder: "Enter your answer"
                    }
                    ZvIconButton {
                        id: clear
                        objectName: "pvpBattleClear"
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "close"
                        label: "Clear answer"
                        onTap: holder.clearAnswer()
                    }
                }

                // The number pad.
                Grid {
                    id: pad
                    objectName: "pvpBattlePad"
                    width: parent.width
                    columns: 3
                    Repeater {
                        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "0", "\u232B"]
                        Item {
                            required property string modelData
                            width: pad.width / 3
                            height: 58
                            C.AbstractButton {
                                id: key
                                objectName: "pvpBattleKey" + (parent.modelData === "\u232B" ? "Delete" : parent.modelData === "-" ? "Minus" : parent.modelData)
                                anchors.fill: parent
                                anchors.margins: 4
                                focusPolicy: Qt.NoFocus
                                Accessible.role: Accessible.Button
                                Accessible.name: parent.modelData === "\u232B" ? "Delete" : parent.modelData === "-" ? "Toggle minus" : parent.modelData
                                onClicked: holder.pressKey(parent.modelData)
                                background: Rectangle {
                                    radius: 14
                                    color: key.pressed ? Qt.darker(AppColors.softBg, 1.08) : AppColors.softBg
                                }
                                contentItem: Text {
                                    text: key.parent.modelData === "\u232B" ? "backspace" : key.parent.modelData
                                    font.family: key.parent.modelData === "\u232B" ? "Material Icons Round" : "Poppins"
                                    font.pixelSize: 22
                                    font.weight: Font.Bold
                                    color: AppColors.textPrimary
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                }
                                HoverHandler { cursorShape: Qt.PointingHandCursor }
                            }
                        }
                    }
                }

                Row {
                    width: parent.width
                    spacing: 10
                    ZvSoftButton {
                        objectName: "pvpBattleSkip"
                        width: (parent.width - parent.spacing) / 3
                        label: "Skip"
                        onTap: holder.skip()
                    }
                    ZvPrimaryButton {
                        objectName: "pvpBattleNext"
                        width: (parent.width - parent.spacing) * 2 / 3
                        label: holder.lastQuestion ? "Submit" : "Save & next"
                        glyph: holder.lastQuestion ? "check_circle" : "arrow_forward"
                        onTap: holder.saveAndNext()
                    }
                }
            }
        }
    }

    // The battle's dialogs: submitting, failed, result. None can be dismissed.
    Rectangle {
        objectName: "pvpBattleDialog"
        anchors.fill: parent
        visible: holder.dialog !== "none"
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: wheel => wheel.accepted = true }

        FocusScope {
            id: dialogCard
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 380)
            height: dialogColumn.implicitHeight + 48
            Keys.onEscapePressed: {}
            TapKeys.onTapped: dialogButton.clicked()

            readonly property string kind: holder.dialog === "result" ? holder.outcome : holder.dialog
            readonly property color tone: kind === "won" ? "#1E9E5A" : kind === "lost" ? "#E5484D"
                                          : kind === "failed" ? "#E5484D" : "#E8A500"

            Rectangle {
                anchors.fill: parent
                radius: 20
                color: AppColors.card
            }
            Column {
                id: dialogColumn
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 14

                ZvSpinner {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 32
                    visible: dialogCard.kind === "submitting" || dialogCard.kind === "waiting"
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 72; height: 72; radius: 36
                    visible: !(dialogCard.kind === "submitting" || dialogCard.kind === "waiting")
                    color: Qt.rgba(dialogCard.tone.r, dialogCard.tone.g, dialogCard.tone.b, 0.15)
                    Text {
                        anchors.centerIn: parent
                        text: dialogCard.kind === "won" ? "emoji_events" : dialogCard.kind === "lost" ? "sentiment_dissatisfied"
                              : dialogCard.kind === "failed" ? "cloud_off" : "handshake"
                        font.family: "Material Icons Round"; font.pixelSize: 36
                        color: dialogCard.tone
                    }
                }
                Text {
                    objectName: "pvpBattleDialogTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                    text: ({ submitting: "Submitting your answers…", failed: "Submission failed",
                             waiting: "Waiting for your opponent", won: "You won!", lost: "You lost this one",
                             tie: "It's a tie!" })[dialogCard.kind] || ""
                    font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold
                    color: dialogCard.kind === "won" || dialogCard.kind === "lost" || dialogCard.kind === "tie"
                           ? dialogCard.tone : AppColors.textPrimary
                }
                Text {
                    objectName: "pvpBattleDialogText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    visible: text !== ""
                    text: dialogCard.kind === "failed" ? "We couldn't save your result. Check your connection and try again."
                          : dialogCard.kind === "waiting" ? holder.opponentName + " is still finishing…" : ""
                    font.family: "Poppins"; font.pixelSize: 14
                    color: AppColors.textSecondary
                }
                Rectangle {
                    objectName: "pvpBattleScores"
                    width: parent.width
                    height: scoreLines.implicitHeight + 20
                    radius: 12
                    color: AppColors.softBg
                    visible: ["won", "lost", "tie"].indexOf(dialogCard.kind) >= 0
                    Column {
                        id: scoreLines
                        anchors.centerIn: parent
                        width: parent.width - 24
                        spacing: 8
                        Item {
                            width: parent.width; height: 22
                            Text { text: "You"; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                            Text { anchors.right: parent.right; text: holder.myScoreText; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: AppColors.textPrimary }
                        }
                        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
                        Item {
                            width: parent.width; height: 22
                            Text { width: parent.width - 60; elide: Text.ElideRight; textFormat: Text.PlainText; text: holder.opponentName
                                   font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textSecondary }
                            Text { anchors.right: parent.right; text: holder.opponentScoreText; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: AppColors.textSecondary }
                        }
                    }
                }
                ZvPrimaryButton {
                    id: dialogButton
                    objectName: "pvpBattleDialogButton"
                    width: parent.width
                    visible: dialogCard.kind === "failed" || ["won", "lost", "tie"].indexOf(dialogCard.kind) >= 0
                    focus: visible
                    label: dialogCard.kind === "failed" ? "Retry" : "Back to home"
                    glyph: dialogCard.kind === "failed" ? "refresh" : "home"
                    onTap: dialogCard.kind === "failed" ? holder.retry() : holder.backToHome()
                    ZvFocusRing { cornerRadius: 14 }
                }
            }
        }
    }
}
