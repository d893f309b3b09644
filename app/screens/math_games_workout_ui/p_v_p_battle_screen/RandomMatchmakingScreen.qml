import QtQuick
import QtQuick.Templates as T
import QtQuick.Layouts
import Zolvani

// "Play online": the search for a random opponent until one is found; the
// battle then takes this page's place a second later.
Rectangle {
    id: screen
    objectName: "randomMatchmakingScreen"
    readonly property alias matchmakingState: holder
    color: AppColors.surface
    focus: true
    Keys.onEscapePressed: holder.cancel()
    // The keyboard comes to the page whenever it is shown, so Escape and Tab work at once.
    T.StackView.onActivated: forceActiveFocus()

    RandomMatchmakingState {
        id: holder
        objectName: "randomMatchmakingState"
    }

    CommonAppBar {
        id: header
        width: parent.width
        title: "Play online"
        backAction: function() { holder.cancel() }
    }

    ColumnLayout {
        anchors { top: header.bottom; topMargin: 24; horizontalCenter: parent.horizontalCenter }
        width: Math.min(screen.width - 32, 480)
        spacing: 12

        RadarRipple {
            Layout.alignment: Qt.AlignHCenter
            active: !holder.matchFound && !holder.failed
            avatars: RadarAvatars { size: 250 }
        }

        Item {
            Layout.fillWidth: true
            implicitHeight: 32
            Accessible.role: Accessible.StaticText
            Accessible.name: holder.headline
            Text {
                id: searching
                objectName: "matchmakingSearching"
                anchors.horizontalCenter: parent.horizontalCenter
                // Stays as it was while it fades out for "Match found!".
                text: holder.matchFound ? "Finding an opponent…" : holder.headline
                opacity: holder.matchFound ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: ThemeSettings.reduceMotion ? 0 : 300 } }
                font.family: "Poppins"; font.pixelSize: 22; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Text {
                id: title
                objectName: "matchmakingTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                text: holder.headline
                opacity: holder.matchFound ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: ThemeSettings.reduceMotion ? 0 : 300 } }
                font.family: "Poppins"; font.pixelSize: 22; font.weight: Font.Bold
                color: WorkoutColors.green
            }
        }

        Text {
            objectName: "matchmakingLine"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: holder.failed ? holder.failureText
                  : holder.matchFound ? "Preparing your match…" : "Waiting for another player to join"
            font.family: "Poppins"; font.pixelSize: 14
            color: AppColors.textSecondary
        }

        ZvOutlinedButton {
            objectName: "matchmakingCancel"
            Layout.fillWidth: true
            Layout.topMargin: 12
            label: holder.failed ? "Go back" : "Cancel"
            focus: true
            onTap: holder.cancel()
        }
    }
}
