import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Zolvani

// The 1v1 start page: what a battle is, and the way into one (a random
// opponent, a room of one's own, or a friend's room by code).
Rectangle {
    id: screen
    objectName: "startPvpScreen"
    readonly property alias lobbyState: holder
    color: AppColors.surface
    focus: true
    // The keyboard comes to the page whenever it is shown, so Escape and Tab work at once.
    T.StackView.onActivated: forceActiveFocus()

    StartPvpState {
        id: holder
        objectName: "startPvpState"
    }

    function showModeSheet() {
        WorkoutSheets.show(screen, "Choose 1v1 mode", modeSheet, {}, function(choice) {
            if (choice === "online") holder.playOnline()
            else if (choice === "friend") screen.showFriendSheet()
        })
    }
    function showFriendSheet() {
        WorkoutSheets.show(screen, "Play with a friend", friendSheet, {}, function(choice) {
            if (choice === "create") holder.createRoom()
            else if (choice === "join") screen.showCodeSheet()
        })
    }
    // The scanner is a page: it opens once the sheet is closed, and the sheet
    // comes back when it closes, with the code it read or what was typed.
    function showCodeSheet() { openCodeSheet("") }
    function openCodeSheet(code) {
        WorkoutSheets.show(screen, "Enter room code", codeSheet, { lobby: holder, code: code }, function(result) {
            if (result && result.scan) holder.scanCode(result.typed)
        })
    }
    Connections {
        target: holder
        function onScanClosed(code) { screen.openCodeSheet(code) }
    }

    CommonAppBar {
        id: header
        width: parent.width
        title: "1v1 Battle"
    }

    Flickable {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: bar.top }
        contentHeight: content.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: content
            x: (parent.width - width) / 2
            y: 16
            width: Math.min(screen.width - 32, 640)
            spacing: 12

            WorkoutCard {
                objectName: "pvpHeroCard"
                Layout.fillWidth: true
                implicitHeight: heroRow.implicitHeight + 32
                fill: WorkoutColors.goldTint
                borderColor: AppColors.withOpacity(WorkoutColors.gold, 0.45)
                RowLayout {
                    id: heroRow
                    width: parent.width
                    spacing: 14
                    Rectangle {
                        implicitWidth: 52; implicitHeight: 52; radius: 26
                        color: "#FFD400"
                        Text {
                            anchors.centerIn: parent
                            text: "sports_kabaddi"
                            font.family: "Material Icons Round"; font.pixelSize: 28
                            color: "#16140F"
                        }
                    }
                    Column {
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            width: parent.width
                            text: "Head-to-head maths"
                            font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold
                            color: AppColors.textPrimary
                            wrapMode: Text.Wrap
                        }
                        Text {
                            width: parent.width
                            text: "Same questions, same clock. Higher score wins."
                            font.family: "Poppins"; font.pixelSize: 14
                            color: AppColors.textSecondary
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }

            WorkoutLabel {
                Layout.topMargin: 12
                text: "How it works"
            }

            WorkoutCard {
                Layout.fillWidth: true
                implicitHeight: steps.implicitHeight + 32
                Column {
                    id: steps
                    width: parent.width
                    spacing: 14
                    Repeater {
                        model: [
                            "Tap Start to choose a 1v1 mode.",
                            "Play online: get matched with a random player.",
                            "Play with a friend: create a room code, or join with your friend's code.",
                            "Once the match begins the timer runs without a pause.",
                            "Answer quickly and accurately to maximise your score."
                        ]
                        delegate: RowLayout {
                            required property int index
                            required property string modelData
                            width: steps.width
                            spacing: 12
                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                implicitWidth: 24; implicitHeight: 24; radius: 12
                                color: WorkoutColors.surface2
                                Text {
                                    anchors.centerIn: parent
                                    text: index + 1
                                    font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
                                    color: AppColors.textPrimary
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: modelData
                                font.family: "Poppins"; font.pixelSize: 14
                                color: AppColors.textPrimary
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 82
        color: AppColors.surface
        Rectangle { width: parent.width; height: 1; color: AppColors.borderLight }
        RowLayout {
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 640)
            spacing: 12
            ZvSoftButton {
                objectName: "pvpCancelButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Cancel"
                onTap: AppRouter.maybePop()
            }
            ZvPrimaryButton {
                objectName: "pvpStartButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                glyph: "play_arrow"
                label: "Start"
                focus: true
                onTap: screen.showModeSheet()
            }
        }
    }

    Component {
        id: modeSheet
        Column {
            spacing: 14
            ZvListCard {
                width: parent.width
                ZvListRow {
                    objectName: "pvpPlayOnline"
                    glyph: "public"; title: "Play online"; subtitle: "Match with a random player"
                    focus: true
                    onTap: ZvKit.sheetOf(this).done("online")
                }
                ZvListRow {
                    objectName: "pvpPlayWithFriend"
                    glyph: "person_add"; title: "Play with a friend"; subtitle: "Create or join by room code"
                    isLast: true
                    onTap: ZvKit.sheetOf(this).done("friend")
                }
            }
        }
    }

    Component {
        id: friendSheet
        Column {
            spacing: 14
            ZvListCard {
                width: parent.width
                ZvListRow {
                    objectName: "pvpCreateRoom"
                    glyph: "qr_code_2"; title: "Create room code"; subtitle: "Share the code with your friend"
                    focus: true
                    onTap: ZvKit.sheetOf(this).done("create")
                }
                ZvListRow {
                    objectName: "pvpJoinByCode"
                    glyph: "login"; title: "Join by code"; subtitle: "Enter or scan your friend's code"
                    isLast: true
                    onTap: ZvKit.sheetOf(this).done("join")
                }
            }
        }
    }

    Component {
        id: codeSheet
        PvpRoomCodeSheet { }
    }
}
