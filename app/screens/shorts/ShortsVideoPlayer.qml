import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Zolvani

// One short's looping network video on black, centred at its own aspect
// ratio; a spinner until its first picture and while it waits for data. A
// tap pauses or plays it.
Rectangle {
    id: player
    objectName: "shortsVideoPlayer"
    color: "black"

    property alias url: holder.url
    property alias active: holder.active
    property alias muted: holder.muted
    readonly property alias playerState: holder
    readonly property bool isPlaying: holder.isPlaying

    signal started()
    signal playingChanged(bool playing)
    signal failed()

    function play() { holder.play() }
    function pause() { holder.pause() }
    function mute() { holder.mute() }
    function unmute() { holder.unmute() }
    function progress() { return holder.progress() }

    ShortsVideoPlayerState {
        id: holder
        onStarted: player.started()
        onPlayingChanged: (playing) => player.playingChanged(playing)
        onFailed: player.failed()
    }

    DesktopVideoSurface {
        id: surface
        objectName: "shortsVideoSurface"
        controller: holder.controller
        // Black on black until the ratio is known; kept shown meanwhile, as the
        // engine waits for its first picture to be drawn before the next.
        anchors.centerIn: parent
        readonly property real ratio: holder.aspectRatio
        width: ratio > 0 ? Math.min(parent.width, parent.height * ratio) : parent.width
        height: ratio > 0 ? width / ratio : parent.height
    }

    // It turns only while the page is uncovered in a shown window.
    ZvSpinner {
        anchors.centerIn: parent
        size: 36
        color: "white"
        visible: holder.showSpinner && !holder.covered
    }

    Text {
        visible: holder.unavailable
        anchors.centerIn: parent
        text: "Video unavailable"
        color: "white"
        font.pixelSize: 16
    }

    TapHandler {
        onTapped: holder.togglePlayPause()
    }
}
