import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Zolvani

// "Play with a friend": the private room's code, as text and QR code, until
// the friend joins; the battle then takes this page's place.
Rectangle {
    id: screen
    objectName: "createRoomScreen"
    readonly property alias roomState: holder
    color: AppColors.surface
    focus: true
    Keys.onEscapePressed: holder.cancel()
    // The keyboard comes to the page whenever it is shown, so Escape and Tab work at once.
    T.StackView.onActivated: forceActiveFocus()

    CreateRoomState {
        id: holder
        objectName: "createRoomState"
    }

    CommonAppBar {
        id: header
        width: parent.width
        title: "Play with a friend"
        backAction: function() { holder.cancel() }
    }

    Column {
        objectName: "roomConnecting"
        visible: holder.phase === "connecting"
        anchors.centerIn: parent
        spacing: 16
        ZvSpinner { anchors.horizontalCenter: parent.horizontalCenter; size: 32 }
        Text {
            text: "Connecting to server…"
            font.family: "Poppins"; font.pixelSize: 15
            color: AppColors.textSecondary
        }
    }

    Column {
        objectName: "roomFailed"
        visible: holder.phase === "failed"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 14
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "error_outline"
            font.family: "Material Icons Round"; font.pixelSize: 36
            color: AppColors.textSecondary
        }
        Text {
            objectName: "roomFailureText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: holder.failureText
            font.family: "Poppins"; font.pixelSize: 15
            color: AppColors.textPrimary
        }
        ZvOutlinedButton {
            objectName: "roomFailedBack"
            anchors.horizontalCenter: parent.horizontalCenter
            label: "Go back"
            focus: holder.phase === "failed"
            onTap: holder.cancel()
        }
    }

    Flickable {
        visible: holder.phase === "created"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentHeight: created.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: created
            objectName: "roomCreated"
            x: (parent.width - width) / 2
            y: 16
            width: Math.min(screen.width - 32, 480)
            spacing: 12

            RadarRipple {
                Layout.alignment: Qt.AlignHCenter
                active: !holder.battleStarting && holder.phase === "created"
                avatars: RadarAvatars { size: 200 }
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Share this code with your friend"
                font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "Waiting for your friend to join…"
                font.family: "Poppins"; font.pixelSize: 14
                color: AppColors.textSecondary
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                implicitWidth: 184; implicitHeight: 184
                radius: 12
                color: "white"
                QrCodeView {
                    objectName: "roomQrCode"
                    anchors { fill: parent; margins: 12 }
                    text: holder.qrText
                    darkColor: "#16140F"
                    lightColor: "white"
                    quietModules: 1
                }
            }
            Rectangle {
                id: codeCard
                objectName: "roomCodeCard"
                Layout.fillWidth: true
                Layout.topMargin: 8
                implicitHeight: 84
                radius: 16
                color: WorkoutColors.goldTint
                border { width: codeCard.activeFocus ? 2 : 1; color: codeCard.activeFocus ? "#E8A500" : AppColors.withOpacity(WorkoutColors.gold, 0.45) }
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: "Room code " + holder.roomCode + ", tap to copy"
                TapKeys.space: true
                TapKeys.onTapped: holder.copyCode()
                TapHandler { onTapped: holder.copyCode() }
                RowLayout {
                    anchors { fill: parent; leftMargin: 18; rightMargin: 18 }
                    spacing: 12
                    Column {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            text: "Room code"
                            font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
                            color: AppColors.textSecondary
                        }
                        Text {
                            objectName: "roomCodeText"
                            width: parent.width
                            text: holder.roomCode
                            // The server's text as it is: a friend types it back.
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 26; font.weight: Font.Bold; font.letterSpacing: 2
                            color: AppColors.textPrimary
                        }
                    }
                    Text {
                        text: "content_copy"
                        font.family: "Material Icons Round"; font.pixelSize: 22
                        color: AppColors.textPrimary
                    }
                }
            }
            ZvOutlinedButton {
                objectName: "roomCancel"
                Layout.fillWidth: true
                Layout.topMargin: 8
                label: "Cancel"
                onTap: holder.cancel()
            }
        }
    }
}
