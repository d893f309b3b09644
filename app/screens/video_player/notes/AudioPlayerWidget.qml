import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// A voice note's player: one round control (play, pause, replay) and a seek
// bar with the elapsed and total time.
RowLayout {
    id: widget
    objectName: "audioPlayerWidget"
    property string audioPath
    readonly property alias player: audio
    spacing: 12

    NoteAudioPlayer {
        id: audio
        audioPath: widget.audioPath
    }

    function clock(ms) { return PlaybackTime.formatMs(Math.floor(ms)) }

    Column {
        spacing: 2
        T.AbstractButton {
            id: control
            objectName: "audioPlayControl"
            anchors.horizontalCenter: parent.horizontalCenter
            implicitWidth: 40; implicitHeight: 40
            Accessible.role: Accessible.Button
            Accessible.name: controlLabel.text
            onClicked: audio.tap()
            background: Rectangle { radius: 20; color: audio.playing ? "#F44336" : "#4CAF50" }
            contentItem: Item {
                ZvSpinner { anchors.centerIn: parent; visible: audio.starting; size: 16; color: "white" }
                Text {
                    anchors.centerIn: parent
                    visible: !audio.starting
                    text: audio.playing ? "pause" : audio.completed ? "replay" : "play_arrow"
                    font.family: "Material Icons Round"; font.pixelSize: 22
                    color: "white"
                }
            }
        }
        Text {
            id: controlLabel
            objectName: "audioPlayLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: audio.playing ? "Pause" : audio.completed ? "Replay" : "Play"
            font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold
            color: audio.playing ? "#F44336" : "#4CAF50"
        }
    }
    Column {
        Layout.fillWidth: true
        spacing: 4
        Item {
            id: bar
            objectName: "audioSeekBar"
            width: parent.width
            height: 16
            readonly property real progress: audio.durationMs > 0 ? Math.min(1, audio.positionMs / audio.durationMs) : 0
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width; height: 4; radius: 2
                color: "#E0E0E0"
                Rectangle { width: parent.width * bar.progress; height: 4; radius: 2; color: "#2196F3" }
            }
            Rectangle {
                x: bar.progress * (bar.width - width)
                anchors.verticalCenter: parent.verticalCenter
                width: 12; height: 12; radius: 6
                color: "#2196F3"
            }
            MouseArea {
                anchors.fill: parent
                enabled: audio.durationMs >= 1000
                onPressed: mouse => audio.seek(audio.durationMs * Math.max(0, Math.min(1, mouse.x / width)))
                onPositionChanged: mouse => { if (pressed) audio.seek(audio.durationMs * Math.max(0, Math.min(1, mouse.x / width))) }
            }
        }
        RowLayout {
            width: parent.width
            opacity: audio.durationMs > 0 ? 1 : 0
            Text { text: widget.clock(audio.positionMs); font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold; color: "#9E9E9E" }
            Item { Layout.fillWidth: true }
            Text { text: widget.clock(audio.durationMs); font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold; color: "#9E9E9E" }
        }
    }
}
