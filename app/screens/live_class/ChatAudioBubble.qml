import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zolvani

// A voice message of the chat. Every bubble shows the page's one voice
// player, so they all show the same state and any of them pauses it.
Rectangle {
    id: bubble
    property string url
    // The class page's state: voicePlaying, voicePosition, voiceDuration.
    property var player: null
    readonly property bool playing: player ? player.voicePlaying : false
    readonly property real durationMs: player ? Math.max(0, player.voiceDuration) : 0
    readonly property real positionMs: player ? Math.min(Math.max(0, player.voicePosition), durationMs) : 0
    objectName: "chatAudioBubble"
    radius: 12
    color: "#E0E0E0"
    implicitHeight: row.implicitHeight + 12

    RowLayout {
        id: row
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 8 }
        spacing: 8
        Rectangle {
            objectName: "chatAudioToggle"
            Layout.preferredWidth: 36
            Layout.preferredHeight: 36
            radius: 18
            color: "black"
            Accessible.role: Accessible.Button
            Accessible.name: bubble.playing ? "Pause voice message" : "Play voice message"
            Text {
                anchors.centerIn: parent
                text: bubble.playing ? "pause" : "play_arrow"
                font.family: "Material Icons Round"
                font.pixelSize: 22
                color: "white"
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: if (bubble.player) bubble.player.toggleVoice(bubble.url)
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Slider {
                id: seekBar
                objectName: "chatAudioSlider"
                Layout.fillWidth: true
                from: 0
                to: bubble.durationMs
                value: bubble.positionMs
                onMoved: if (bubble.player) bubble.player.seekVoice(Math.round(value))
            }
            Text {
                objectName: "chatAudioTimes"
                text: PlaybackTime.formatMs(bubble.player ? bubble.positionMs : 0) + " / "
                      + PlaybackTime.formatMs(bubble.player ? bubble.durationMs : 0)
                font.pixelSize: 11
                color: "#424242"
            }
        }
    }
}
