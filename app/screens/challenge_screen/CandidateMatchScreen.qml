import QtQuick
import QtQuick.Templates as T
import Zolvani

// Matchmaking: the search, then both players in the versus scene until the
// quiz takes the page's place. CandidateMatchState decides; this is its view.
Rectangle {
    id: screen
    objectName: "candidateMatchScreen"
    property QtObject socket
    property bool sfxEnabled: true
    readonly property alias matchState: holder
    readonly property bool paired: holder.phase === CandidateMatchState.Versus
                                   || holder.phase === CandidateMatchState.Leaving
    color: paired ? tones.arena : AppColors.surface
    focus: true

    ChallengeTones { id: tones }

    CandidateMatchState {
        id: holder
        objectName: "candidateMatchState"
        socket: screen.socket
        sfxEnabled: screen.sfxEnabled
    }

    PopScope {
        canPop: holder.popAllowed
        onPopRefused: holder.back()
    }
    Keys.onEscapePressed: holder.back()
    // The keyboard comes to the page whenever it is shown, so Escape and Tab work at once.
    T.StackView.onActivated: forceActiveFocus()

    // The search.
    Item {
        id: waiting
        objectName: "WaitingScreen"
        anchors.fill: parent
        opacity: screen.paired ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 400 } }

        ZvAppHeader {
            id: header
            objectName: "candidateMatchHeader"
            width: parent.width
            title: "Challenger Drill"
            showBack: holder.phase === CandidateMatchState.Searching
            onBack: holder.cancel()
        }

        Column {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: header.height / 2
            width: Math.min(parent.width - 32, 420)
            spacing: 16
            RadarRipple {
                anchors.horizontalCenter: parent.horizontalCenter
                active: holder.phase === CandidateMatchState.Searching
                avatars: RadarAvatars { size: 250 }
            }
            ChallengeDisplayText {
                objectName: "candidateMatchHeadline"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: holder.headline
                size: 22
                color: holder.phase === CandidateMatchState.Cancelled ? tones.red : AppColors.textPrimary
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.description: "live"
            }
            Text {
                objectName: "candidateMatchSubline"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: holder.subline
                textFormat: Text.PlainText
                font.family: "Poppins"; font.pixelSize: 14
                color: AppColors.textSecondary
            }
            ZvOutlinedButton {
                objectName: "candidateMatchCancel"
                visible: holder.phase === CandidateMatchState.Searching
                width: parent.width
                label: "Cancel"
                onTap: holder.cancel()
            }
        }
    }

    // The versus scene.
    Item {
        id: versus
        objectName: "VsScreen"
        anchors.fill: parent
        opacity: screen.paired ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 400 } }

        // 0 to 1 over the first 70 % of the 1400 ms entrance.
        property real panels: 0
        // 0 to 1 over its last half.
        property real badge: 0
        readonly property bool reduced: ThemeSettings.reduceMotion
        SequentialAnimation {
            running: screen.paired && !versus.reduced
            NumberAnimation { target: versus; property: "panels"; from: 0; to: 1; duration: 980; easing.type: Easing.OutExpo }
        }
        SequentialAnimation {
            running: screen.paired && !versus.reduced
            PauseAnimation { duration: 700 }
            NumberAnimation { target: versus; property: "badge"; from: 0; to: 1; duration: 700; easing.type: Easing.OutElastic }
        }
        Binding { target: versus; property: "panels"; value: 1; when: screen.paired && versus.reduced }
        Binding { target: versus; property: "badge"; value: 1; when: screen.paired && versus.reduced }

        Item {
            id: upper
            objectName: "candidateMatchPlayer1"
            width: parent.width; height: parent.height
            x: -width * (1 - versus.panels); y: -height * (1 - versus.panels)
            ChallengeDiagonalPanel { anchors.fill: parent; color: "#16140F" }
            ChallengeDisplayText {
                x: 16; y: 24
                text: "P1"; size: Math.min(parent.width, parent.height) * 0.28
                color: "#FFD400"; opacity: 0.08
            }
            Column {
                x: 24; y: Math.max(56, parent.height * 0.08)
                spacing: 10
                ChallengeDisplayText {
                    objectName: "candidateMatchPlayer1Name"
                    text: holder.player1Name
                    size: 24; color: "white"
                }
                Rectangle {
                    width: avatarSide + 8; height: width; radius: 17
                    readonly property real avatarSide: Math.min(140, screen.height * 0.18)
                    color: "#FFD400"
                    Item {
                        anchors.centerIn: parent
                        width: parent.avatarSide; height: width
                        clip: true
                        ChallengeAvatarSquare { anchors.fill: parent; name: holder.player1Name; url: holder.player1Picture; slot: 0 }
                    }
                }
            }
        }
        Item {
            id: lower
            objectName: "candidateMatchPlayer2"
            width: parent.width; height: parent.height
            x: width * (1 - versus.panels); y: height * (1 - versus.panels)
            ChallengeDiagonalPanel { anchors.fill: parent; color: "#FFD400"; lower: true }
            ChallengeDisplayText {
                anchors { right: parent.right; rightMargin: 16; bottom: parent.bottom; bottomMargin: 90 }
                text: "P2"; size: Math.min(parent.width, parent.height) * 0.28
                color: "#16140F"; opacity: 0.08
            }
            Item {
                readonly property real avatarSide: Math.min(140, screen.height * 0.18)
                anchors { right: parent.right; rightMargin: 24; bottom: parent.bottom; bottomMargin: 96 }
                width: Math.max(frame2.width, name2.implicitWidth)
                height: frame2.height + 10 + name2.implicitHeight
                Rectangle {
                    id: frame2
                    anchors.right: parent.right
                    width: parent.avatarSide + 8; height: width; radius: 17
                    color: "#16140F"
                    Item {
                        anchors.centerIn: parent
                        width: parent.width - 8; height: width
                        clip: true
                        ChallengeAvatarSquare { anchors.fill: parent; name: holder.player2Name; url: holder.player2Picture; slot: 2 }
                    }
                }
                ChallengeDisplayText {
                    id: name2
                    objectName: "candidateMatchPlayer2Name"
                    anchors { right: parent.right; bottom: parent.bottom }
                    text: holder.player2Name
                    size: 24; color: "#16140F"
                }
            }
        }

        // The versus badge.
        Rectangle {
            objectName: "candidateMatchVsBadge"
            anchors.centerIn: parent
            width: 84; height: 84; radius: 42
            scale: versus.badge
            color: "#16140F"
            border.width: 3; border.color: "#FFD400"
            Rectangle {
                anchors.centerIn: parent
                width: parent.width + 18; height: width; radius: width / 2
                color: "transparent"
                border.width: 6; border.color: Qt.rgba(1, 0.83, 0, 0.25)
            }
            ChallengeDisplayText {
                anchors.centerIn: parent
                text: "VS"; size: 30; color: "#FFD400"
                style: Text.Outline; styleColor: Qt.rgba(1, 0.83, 0, 0.35)
            }
        }

        // The countdown bar.
        Rectangle {
            objectName: "candidateMatchCountdown"
            visible: holder.countdownValue > 0
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
            height: 48; radius: 14
            color: "#16140F"
            clip: true
            Rectangle {
                width: parent.width * Math.min(1, Math.max(0.001, holder.countdownValue))
                height: parent.height; radius: 14
                color: Qt.rgba(1, 0.83, 0, 0.22)
            }
            Row {
                anchors.centerIn: parent
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: holder.countdownLabel
                Accessible.description: "live"
                ChallengeDisplayText {
                    objectName: "candidateMatchCountdownLabel"
                    text: holder.countdownLabel
                    size: 16; spacing: 1
                    color: "#FFD400"
                }
                Text {
                    text: "keyboard_double_arrow_right"
                    font.family: "Material Icons Round"; font.pixelSize: 20
                    color: "#FFD400"
                }
            }
        }
    }
}
