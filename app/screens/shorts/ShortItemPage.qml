import QtQuick
import Zolvani

// One short of the feed: its video in the player its link needs, the poster
// until the video plays, two shades that keep the texts readable, and the
// overlay with the controls.
Rectangle {
    id: root
    objectName: "shortItemPage"
    color: "black"
    property alias feed: pageState.feed
    property alias pageKey: pageState.pageKey
    property alias shortData: pageState.shortData
    property alias active: pageState.active
    property alias loadPlayer: pageState.loadPlayer
    property alias keepPlayer: pageState.keepPlayer
    property real bottomInset: 80
    readonly property alias pageState: pageState

    ShortItemPageState {
        id: pageState
        player: playerLoader.item ? playerLoader.item.playerState : null
    }

    Text {
        objectName: "shortsVideoUnavailable"
        visible: pageState.videoUrl === ""
        anchors.centerIn: parent
        text: "Video unavailable"
        textFormat: Text.PlainText
        color: Qt.rgba(1, 1, 1, 0.6)
        font.pixelSize: 16
    }

    Loader {
        id: playerLoader
        anchors.fill: parent
        active: pageState.videoUrl !== "" && pageState.playerWanted
        sourceComponent: pageState.isYoutube ? youtubePlayer : videoPlayer
    }

    Component {
        id: videoPlayer
        ShortsVideoPlayer {
            url: pageState.videoUrl
            active: pageState.active
            muted: pageState.muted
            onStarted: pageState.onPlaybackStarted()
            onPlayingChanged: (playing) => { if (playing) pageState.onVideoPlaying() }
            onFailed: pageState.onPlaybackFailed()
        }
    }
    Component {
        id: youtubePlayer
        ShortsYoutubePlayer {
            url: pageState.videoUrl
            active: pageState.active
            muted: pageState.muted
            onStarted: {
                pageState.onVideoPlaying()
                pageState.onPlaybackStarted()
            }
        }
    }

    // An image that fails to load shows nothing.
    CachedNetworkImage {
        objectName: "shortsPoster"
        anchors.fill: parent
        visible: !pageState.playingSeen && pageState.posterUrl !== ""
        url: pageState.posterUrl
        fit: CachedNetworkImage.Contain
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: parent.height * 0.22
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.55) }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: parent.height * 0.45
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.75) }
        }
    }

    ShortsOverlayWidget {
        anchors.fill: parent
        // Tab walks only the controls of the short in view, not of its built neighbours.
        enabled: pageState.active
        page: pageState
        bottomInset: root.bottomInset
    }
}
