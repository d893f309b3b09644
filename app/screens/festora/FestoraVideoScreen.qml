import QtQuick
import QtQuick.Window
import Zolvani

// One ceremony video, a topper's moment or an interview on a black page:
// the back button, the player at full width, the title and the subtitle;
// in full screen the player alone. One player serves both layouts, so the
// playback goes on where it was.
Rectangle {
    id: screen
    objectName: "festoraVideoScreen"
    property string videoUrl: ""
    property string title: ""
    property var subtitle
    property var startAt
    property var zvRouteKey: 0
    readonly property string subtitleText: typeof subtitle === "string" ? subtitle : ""
    readonly property bool fullscreen: videoState.fullscreen
    color: "black"
    // Escape leaves full screen first, then the page, wherever the keyboard is.
    focus: true
    Keys.onEscapePressed: videoState.back()
    Keys.onBackPressed: videoState.back()

    FestoraVideoScreenState {
        id: videoState
        objectName: "festoraVideoState"
        startAt: screen.startAt
        window: screen.Window.window
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: videoState.back()
    }

    ZvHeaderButton {
        id: back
        objectName: "festoraVideoBack"
        visible: !screen.fullscreen
        x: 8; y: 8
        semanticLabel: "Back"
        onTap: videoState.back()
        Rectangle {
            anchors.centerIn: parent
            width: 36; height: 36; radius: 18
            color: Qt.rgba(1, 1, 1, 0.12)
            Text {
                anchors.centerIn: parent
                text: "chevron_left"
                font.family: "Material Icons Round"; font.pixelSize: 20
                color: "white"
            }
        }
    }

    readonly property real portraitHeight: Math.min(width * 9 / 16, Math.max(0, height - 60 - captions.implicitHeight - 24))

    AppropriateVideoPlayer {
        id: player
        objectName: "festoraVideoPlayer"
        x: 0
        y: screen.fullscreen ? 0 : 60
        width: screen.width
        height: screen.fullscreen ? screen.height : screen.portraitHeight
        videoUrl: screen.videoUrl
        isDirectUrl: true
        isPortrait: !screen.fullscreen
        playerHeight: height
        fullscreenHandled: true
        hostHandlesFullscreen: true
        initialPositionMs: videoState.initialPositionMs
        onToggleFullscreen: videoState.toggleFullscreen()
    }

    Column {
        id: captions
        objectName: "festoraVideoCaptions"
        visible: !screen.fullscreen
        x: 16
        y: player.y + player.height + 14
        width: screen.width - 32
        spacing: 4
        Text {
            objectName: "festoraVideoTitle"
            width: parent.width
            text: screen.title
            color: "white"
            font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "festoraVideoSubtitle"
            visible: screen.subtitleText !== ""
            width: parent.width
            text: screen.subtitleText
            color: Qt.rgba(1, 1, 1, 0.7)
            font.family: "Poppins"; font.pixelSize: 13
            wrapMode: Text.Wrap
        }
    }
}
