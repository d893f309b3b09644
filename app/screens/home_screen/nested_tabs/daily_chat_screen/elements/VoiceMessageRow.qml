import QtQuick
import QtQuick.Templates as T
import Zolvani

// A voice message's player row over the one audio player: only the row of
// the loaded clip shows progress, pause and loading marks.
Row {
    id: row
    property alias audioId: player.audioId
    property alias audioPath: player.audioPath
    property string trackTitle
    property color playerTint: "#0066EB"
    property color titleColor: AppColors.chatTextPrimary
    property color timeLabelColor: AppColors.chatTextSecondary
    spacing: 10
    AudioMessagePlayer { id: player }
    T.AbstractButton {
        id: playButton
        objectName: "voicePlayButton"
        width: 40; height: 40
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: player.playing ? "Pause" : "Play"
        TapKeys.onTapped: player.toggle()
        onClicked: player.toggle()
        background: Rectangle { radius: 20; color: Qt.alpha(row.playerTint, 0.18) }
        contentItem: Item {
            Rectangle {
                visible: player.busy
                anchors.fill: parent; anchors.margins: 11
                radius: width / 2; color: "transparent"
                border.width: 2; border.color: row.playerTint
            }
            Text {
                visible: !player.busy
                anchors.centerIn: parent
                text: player.playing ? "❚❚" : "▶"
                font.pixelSize: player.playing ? 14 : 18
                color: row.playerTint
            }
        }
        ZvFocusRing { cornerRadius: 20 }
    }
    Column {
        width: row.width - playButton.width - row.spacing
        spacing: 6
        Text {
            width: parent.width
            text: row.trackTitle
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 13; font.weight: Font.Medium
            color: row.titleColor
        }
        Item {
            id: bar
            objectName: "voiceProgress"
            width: parent.width; height: 12
            readonly property real fraction: player.totalMs > 0 ? player.progressMs / player.totalMs : 0
            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: parent.width; height: 3; radius: 1.5; color: Qt.alpha(row.playerTint, 0.22) }
            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: parent.width * bar.fraction; height: 3; radius: 1.5; color: row.playerTint }
            Rectangle { x: parent.width * bar.fraction - 5; anchors.verticalCenter: parent.verticalCenter; width: 10; height: 10; radius: 5; color: row.playerTint; visible: player.canSeek }
            TapHandler {
                enabled: player.canSeek
                onTapped: (point) => player.seek(Math.round(point.position.x / bar.width * player.totalMs))
            }
        }
        Item {
            width: parent.width; height: elapsed.implicitHeight
            Text { id: elapsed; objectName: "voiceElapsed"; text: player.elapsedText; font.pixelSize: 11; font.weight: Font.Medium; color: row.timeLabelColor }
            Text { objectName: "voiceTotal"; anchors.right: parent.right; text: player.totalText; font.pixelSize: 11; font.weight: Font.Medium; color: row.timeLabelColor }
        }
    }
}
