import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The timed quiz of a one-to-one challenge. Everything it decides lives in
// QuizChallengeState; this is its view.
Rectangle {
    ChallengeTones { id: tones }
    id: screen
    objectName: "quizChallengeScreen"
    property var challengeRoomModel
    property bool sfxEnabled: true
    readonly property alias quizState: holder
    readonly property bool answering: holder.phase === QuizChallengeState.Answering
    color: AppColors.surface
    focus: true

    QuizChallengeState {
        id: holder
        objectName: "quizChallengeState"
        challengeRoomModel: screen.challengeRoomModel
        sfxEnabled: screen.sfxEnabled
        onLeaveRequested: screen.openLeaveSheet()
    }

    // Back closes the page only while there is nothing to lose.
    PopScope {
        canPop: holder.phase === QuizChallengeState.Loading || holder.phase === QuizChallengeState.LoadFailed
        onPopRefused: {
            if (screen.answering) screen.openLeaveSheet()
            else if (holder.phase === QuizChallengeState.SubmitFailed) holder.askLeaveUnsaved()
        }
    }

    // A sheet outlives a page closed under it: its answer first checks that
    // the page is still there.
    function openLeaveSheet() {
        const page = screen
        ZvSheets.confirm(screen, "Finish early?",
                         "Your answers so far will be submitted and the challenge will end for you.",
                         "Submit", "Keep playing", {}, function(submit) {
                             if (!page) return
                             page.takeKeys()
                             if (submit) page.quizState.finishEarly()
                         })
    }
    function openPalette() {
        const page = screen
        ZvSheets.show(screen, paletteSheet, {
            cells: holder.paletteCells(),
            paint: c => ({background: c.state === "attempted" ? tones.green
                                      : c.state === "visited" ? tones.red : tones.surface2,
                          foreground: c.state === "notVisited" ? AppColors.textPrimary : tones.onTone}),
            legend: () => [{label: "Attempted", color: tones.green}, {label: "Visited", color: tones.red},
                           {label: "Not visited", color: tones.surface2}]
        }, {}, function(index) {
            if (!page) return
            page.takeKeys()
            if (index !== undefined) page.quizState.choosePaletteCell(index)
        })
    }
    // A closed sheet leaves the keyboard with no one: the option letters and
    // arrows come back to the quiz.
    function takeKeys() { screen.forceActiveFocus() }
    Component { id: paletteSheet; ChallengePaletteSheet {} }

    // Escape is the header's Back: while answering it asks before leaving.
    Keys.onEscapePressed: event => { if (!event.isAutoRepeat) header.back() }
    Keys.onLeftPressed: holder.previous()
    Keys.onRightPressed: if (!holder.mainSubmits) holder.next()
    Keys.onPressed: event => {
        const letter = ["A", "B", "C", "D"].indexOf(event.text.toUpperCase())
        const digit = ["1", "2", "3", "4"].indexOf(event.text)
        const index = letter >= 0 ? letter : digit
        if (index >= 0 && screen.answering) { holder.chooseOption(index); event.accepted = true }
    }

    ZvAppHeader {
        id: header
        objectName: "quizChallengeHeader"
        width: parent.width
        title: "Challenger Drill"
        subtitle: screen.answering ? holder.subtitle : ""
        onBack: screen.answering ? screen.openLeaveSheet() : holder.leave()
        actions: [
            ZvIconButton {
                objectName: "quizChallengeSoundButton"
                visible: screen.answering
                glyph: holder.sfxEnabled ? "volume_up" : "volume_off"
                label: holder.sfxEnabled ? "Sound effects on" : "Sound effects off"
                onTap: holder.toggleSfx()
            },
            ZvIconButton {
                objectName: "quizChallengePaletteButton"
                visible: screen.answering
                glyph: "grid_view"
                label: "Question palette"
                onTap: screen.openPalette()
            }
        ]
    }

    ZvSpinner {
        objectName: "quizChallengeLoader"
        visible: holder.phase === QuizChallengeState.Loading
        anchors.centerIn: parent
        size: 28
    }

    Column {
        objectName: "quizChallengeLoadError"
        visible: holder.phase === QuizChallengeState.LoadFailed
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 12
        ZvLoadError {
            objectName: "quizChallengeTryAgain"
            width: parent.width
            error: holder.loadError
            onRetry: holder.retryLoad()
        }
        ZvOutlinedButton {
            objectName: "quizChallengeGoBack"
            anchors.horizontalCenter: parent.horizontalCenter
            label: "Go back"
            onTap: holder.leave()
        }
    }

    Flickable {
        id: body
        objectName: "quizChallengeBody"
        visible: holder.phase !== QuizChallengeState.Loading && holder.phase !== QuizChallengeState.LoadFailed
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: navBar.top }
        contentHeight: content.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        readonly property real side: width >= 720 ? Math.max(24, (width - 760) / 2) : 16

        DragHandler {
            target: null
            yAxis.enabled: false
            onActiveChanged: if (!active) holder.swipe(centroid.velocity.x)
        }

        Column {
            id: content
            x: body.side; y: 12
            width: body.width - 2 * body.side
            spacing: 14

            Item {
                width: parent.width
                height: Math.max(liveTag.height, counter.height)
                ChallengeLiveTag { id: liveTag; label: "LIVE CHALLENGE"; anchors.verticalCenter: parent.verticalCenter }
                Row {
                    id: counter
                    objectName: "quizChallengeCounter"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Question " + (holder.questionIndex + 1) + " of " + holder.questionCount
                    ChallengeDisplayText { text: "Q " + (holder.questionIndex + 1); size: 26 }
                    ChallengeDisplayText {
                        anchors.baseline: parent.children[0].baseline
                        text: " / " + holder.questionCount; size: 16; color: AppColors.textSecondary
                    }
                }
            }

            Item {
                width: parent.width
                height: 36
                Rectangle {
                    objectName: "quizChallengeTimer"
                    anchors.verticalCenter: parent.verticalCenter
                    width: timeRow.implicitWidth + 24; height: 32; radius: 16
                    color: holder.urgent ? AppColors.tintRed : tones.surface2
                    Accessible.role: Accessible.StaticText
                    Accessible.name: holder.timeSpoken
                    Row {
                        id: timeRow
                        anchors.centerIn: parent
                        spacing: 6
                        Text {
                            text: "schedule"
                            font.family: "Material Icons Round"; font.pixelSize: 16
                            color: holder.urgent ? tones.red : AppColors.textPrimary
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            objectName: "quizChallengeTimeText"
                            text: holder.timeText
                            font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
                            color: holder.urgent ? tones.red : AppColors.textPrimary
                        }
                    }
                }
                ChallengeLanguageToggle {
                    objectName: "quizChallengeLanguage"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    english: holder.english
                    onToggled: holder.toggleLanguage()
                }
            }
            Rectangle {
                width: parent.width; height: 4; radius: 2
                color: tones.track
                Rectangle {
                    width: parent.width * holder.fractionLeft; height: parent.height; radius: 2
                    color: holder.urgent ? tones.red : tones.accentGold
                }
            }

            ChallengeSectionChips {
                objectName: "quizChallengeSections"
                width: parent.width
                names: holder.sectionNames
                selected: holder.sectionIndex
                onChosen: index => holder.selectSection(index)
            }

            Column {
                id: questionArea
                width: parent.width
                spacing: 10
                property int revision: holder.contentRevision
                onRevisionChanged: ZvKit.play(fade)
                NumberAnimation { id: fade; target: questionArea; property: "opacity"; from: 0; to: 1; duration: 300 }

                Rectangle {
                    width: parent.width
                    height: questionView.height + 28
                    radius: 16
                    color: AppColors.containerColor
                    border.width: 1; border.color: AppColors.borderLight
                    HtmlQuestionContentView {
                        id: questionView
                        objectName: "quizChallengeQuestion"
                        x: 14; y: 14
                        width: parent.width - 28
                        html: holder.questionHtml
                        isLight: !AppColors.dark
                        fontSize: 15
                        fontWeight: 600
                        textColor: AppColors.textPrimary
                    }
                }
                Repeater {
                    model: holder.optionHtml
                    ChallengeOption {
                        objectName: "quizChallengeOption" + index
                        width: questionArea.width
                        letter: ["A", "B", "C", "D"][index]
                        html: modelData
                        state_: holder.selectedIndex === index ? "selected" : "idle"
                        tappable: true
                        onTapped: holder.chooseOption(index)
                    }
                }
                Item {
                    width: parent.width; height: 36
                    visible: holder.selectedIndex >= 0
                    C.Button {
                        objectName: "quizChallengeClear"
                        anchors.right: parent.right
                        flat: true
                        text: "Clear response"
                        icon.name: ""
                        contentItem: Row {
                            spacing: 4
                            Text { text: "refresh"; font.family: "Material Icons Round"; font.pixelSize: 16; color: tones.red }
                            Text { text: "Clear response"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: tones.red }
                        }
                        background: Rectangle { radius: 8; color: "transparent"; border.width: parent.visualFocus ? 2 : 0; border.color: AppColors.textPrimary }
                        onClicked: holder.clearResponse()
                    }
                }
            }
        }
    }

    ChallengeQuestionNavBar {
        id: navBar
        objectName: "quizChallengeNavBar"
        visible: body.visible
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: visible ? 72 : 0
        label: holder.mainLabel
        glyph: holder.mainSubmits ? "check" : "arrow_forward"
        canGoPrevious: holder.canGoPrevious
        onPrevious: holder.previous()
        onNext: holder.next()
    }

    ChallengeDialog {
        objectName: "quizChallengeProgressDialog"
        shown: holder.phase === QuizChallengeState.Submitting
        busy: true
        message: "Submitting your answers…"
    }
    ChallengeDialog {
        objectName: "quizChallengeCompleteDialog"
        shown: holder.phase === QuizChallengeState.Saved
        glyph: "emoji_events"
        accent: tones.accentGold
        title: "Challenge complete"
        message: "Your answers are locked in. Where would you like to go next?"
        // Escape takes the way that opens nothing more: back home.
        onEscapePressed: holder.backToHome()
        ZvPrimaryButton { objectName: "quizChallengeViewAnalysis"; width: parent.width; label: "View analysis"; glyph: "insights"; onTap: holder.openAnalysis() }
        ZvSoftButton { objectName: "quizChallengeSolutions"; width: parent.width; label: "Solutions"; glyph: "menu_book"; onTap: holder.openSolutions() }
        ZvOutlinedButton { objectName: "quizChallengeBackHome"; width: parent.width; label: "Back to home"; onTap: holder.backToHome() }
    }
    ChallengeDialog {
        objectName: "quizChallengeFailedDialog"
        shown: holder.phase === QuizChallengeState.SubmitFailed && !holder.confirmingLeave
        glyph: "cloud_off"
        accent: tones.red
        title: "Submission failed"
        message: "We couldn't save your answers. Check your connection and try again."
        ZvPrimaryButton { objectName: "quizChallengeRetry"; width: parent.width; label: "Retry"; glyph: "refresh"; onTap: holder.retrySubmission() }
        ZvOutlinedButton { objectName: "quizChallengeLeaveUnsaved"; width: parent.width; label: "Leave without saving"; onTap: holder.askLeaveUnsaved() }
    }
    // Enter alone keeps the answers: leaving takes Tab to the leave button.
    ChallengeDialog {
        objectName: "quizChallengeLeaveUnsavedDialog"
        shown: holder.phase === QuizChallengeState.SubmitFailed && holder.confirmingLeave
        glyph: "warning"
        accent: tones.red
        title: "Leave without saving?"
        message: "Your answers were not saved and will not be counted for this challenge."
        onEscapePressed: holder.cancelLeaveUnsaved()
        ZvPrimaryButton { objectName: "quizChallengeStay"; width: parent.width; label: "Stay"; onTap: holder.cancelLeaveUnsaved() }
        ZvOutlinedButton { objectName: "quizChallengeConfirmLeave"; width: parent.width; label: "Leave without saving"; onTap: holder.leaveUnsaved() }
    }
}
