import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The solutions of a match: each question with the right option, both
// players' picks and times, and the explanation.
Rectangle {
    ChallengeTones { id: tones }
    id: screen
    objectName: "matchSolutionScreen"
    property var challengeRoomModel
    property bool sfxEnabled: true
    property var questionList
    readonly property alias solutionState: holder
    color: AppColors.surface
    focus: true
    // The page takes the keyboard as it comes in, so Escape leaves and the
    // arrows step at once.
    T.StackView.onActivated: forceActiveFocus()

    MatchSolutionState {
        id: holder
        objectName: "matchSolutionState"
        challengeRoomModel: screen.challengeRoomModel
        sfxEnabled: screen.sfxEnabled
        questionList: screen.questionList
    }

    function openPalette() {
        // The closed sheet leaves the keyboard with no one: the arrows come
        // back to this page, if it is still there.
        const page = screen
        ZvSheets.show(screen, paletteSheet, {
            cells: holder.paletteCells(),
            paint: c => ({background: c.tone === "none" ? tones.surface2 : tones.toneOf(c.tone),
                          foreground: c.tone === "none" ? AppColors.textPrimary : tones.onTone}),
            legend: () => [{label: "Correct", color: tones.green}, {label: "Opponent correct", color: tones.opponent},
                           {label: "Incorrect", color: tones.red}, {label: "Unattempted", color: tones.surface2}]
        }, {}, function(index) {
            if (!page) return
            page.forceActiveFocus()
            if (index !== undefined) page.solutionState.choosePaletteCell(index)
        })
    }
    Component { id: paletteSheet; ChallengePaletteSheet {} }

    Keys.onLeftPressed: holder.previous()
    Keys.onRightPressed: if (!holder.finishes) holder.next()

    ZvAppHeader {
        id: header
        objectName: "matchSolutionHeader"
        width: parent.width
        title: "Solutions"
        subtitle: holder.view === "browse" ? holder.subtitle : ""
        onBack: AppRouter.maybePop()
        actions: [
            ZvIconButton {
                objectName: "matchSolutionSoundButton"
                visible: holder.view === "browse"
                glyph: holder.sfxEnabled ? "volume_up" : "volume_off"
                label: holder.sfxEnabled ? "Sound effects on" : "Sound effects off"
                onTap: holder.toggleSfx()
            },
            ZvIconButton {
                objectName: "matchSolutionPaletteButton"
                visible: holder.view === "browse"
                glyph: "grid_view"
                label: "Question palette"
                onTap: screen.openPalette()
            }
        ]
    }

    ZvSpinner { visible: holder.view === "loading"; anchors.centerIn: parent; size: 28 }
    ChallengeMessage {
        objectName: "matchSolutionEmpty"
        visible: holder.view === "empty"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        title: "Solutions aren't available yet."
    }
    ZvLoadError {
        objectName: "matchSolutionError"
        visible: holder.view === "error"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        error: holder.errorText
        onRetry: holder.retry()
    }

    Flickable {
        id: body
        objectName: "matchSolutionBody"
        visible: holder.view === "browse"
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
                width: parent.width; height: 34
                Row {
                    spacing: 8
                    anchors.verticalCenter: parent.verticalCenter
                    Repeater {
                        model: [{label: "You", time: holder.yourTime, tone: tones.goldAccent},
                                {label: "Opponent", time: holder.opponentTime, tone: tones.opponent}]
                        Rectangle {
                            objectName: "matchSolutionTime" + index
                            width: chip.implicitWidth + 20; height: 30; radius: 15
                            color: tones.surface2
                            Row {
                                id: chip
                                anchors.centerIn: parent
                                spacing: 4
                                Text { text: "schedule"; font.family: "Material Icons Round"; font.pixelSize: 14; color: modelData.tone; anchors.verticalCenter: parent.verticalCenter }
                                Text { text: modelData.label + " " + modelData.time; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12
                                       font.weight: Font.DemiBold; color: modelData.tone }
                            }
                        }
                    }
                }
                ChallengeLanguageToggle {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    english: holder.english
                    onToggled: holder.toggleLanguage()
                }
            }

            ChallengeSectionChips {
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
                        objectName: "matchSolutionQuestion"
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
                    model: holder.options
                    ChallengeOption {
                        objectName: "matchSolutionOption" + index
                        width: questionArea.width
                        letter: modelData.letter
                        html: modelData.html
                        state_: modelData.state
                        badges: modelData.badges
                    }
                }
                Rectangle {
                    width: parent.width
                    height: explanation.implicitHeight + 28
                    radius: 16
                    color: tones.goldTint
                    Column {
                        id: explanation
                        x: 14; y: 14
                        width: parent.width - 28
                        spacing: 8
                        Row {
                            spacing: 6
                            Text { text: "lightbulb"; font.family: "Material Icons Round"; font.pixelSize: 18; color: tones.goldAccent }
                            Text { text: "Explanation"; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: tones.goldAccent }
                        }
                        HtmlQuestionContentView {
                            objectName: "matchSolutionExplanation"
                            width: parent.width
                            html: holder.solutionHtml
                            isLight: !AppColors.dark
                            fontSize: 14
                            textColor: AppColors.textPrimary
                        }
                    }
                }
            }
        }
    }

    ChallengeQuestionNavBar {
        id: navBar
        objectName: "matchSolutionNavBar"
        visible: body.visible
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: visible ? 72 : 0
        label: holder.nextLabel
        glyph: holder.finishes ? "flag" : "arrow_forward"
        canGoPrevious: holder.canGoPrevious
        onPrevious: holder.previous()
        onNext: holder.next()
    }
}
