import QtQuick
import QtQuick.Controls
import QtWebEngine
import Zolvani

// The one element that plays a class video: YouTube links in the site's
// embedded player, everything else in the desktop media player, with the
// class's signed playback address minted, renewed and re-minted by `state`.
// A video that cannot play says why in the error view, with a Retry.
// Given the keys, it hands them to the desktop player's own shortcuts.
FocusScope {
    id: player
    objectName: "appropriateVideoPlayer"

    property string classId: ""
    property string courseId: ""
    required property string videoUrl
    property bool isPortrait: true
    property string message: ""
    property bool isLive: false
    // Given when the host switches its layout for full screen.
    property bool fullscreenHandled: false
    property real playerHeight: -1
    property bool isDirectUrl: false
    property bool showFingerprint: false
    property bool hostHandlesFullscreen: false
    // Milliseconds; below 0: from the beginning.
    property real initialPositionMs: -1
    // The site's player script for YouTube classes (a stand-in in tests).
    property url siteApiScript: SitePlayerSettings.playerScript

    readonly property alias state_: playerState
    readonly property bool isPlaying: playerState.isPlaying
    readonly property bool hasContentAhead: playerState.hasContentAhead
    // It cannot play, and shows why (the error view or the player's overlay).
    readonly property bool cannotPlay: playerState.cannotPlay

    signal playbackError(int status, string message)
    signal caughtUp()
    signal paused()
    signal started()
    signal toggleFullscreen(bool portrait)

    function seekTo(positionMs) { playerState.seekTo(positionMs) }
    function currentPositionSeconds() { return playerState.currentPositionSeconds() }
    function takeScreenshot() { return playerState.takeScreenshot() }
    function pause() { playerState.pause() }
    function play() { playerState.play() }

    implicitWidth: 640
    implicitHeight: width * 9 / 16

    AppropriateVideoPlayerState {
        id: playerState
        classId: player.classId
        courseId: player.courseId
        videoUrl: player.videoUrl
        isDirectUrl: player.isDirectUrl
        isLive: player.isLive
        isPortrait: player.isPortrait
        initialPositionMs: player.initialPositionMs
        // Taken out of the window (a page kept off screen, a re-parented
        // element): the address renewal waits for its return.
        inTree: player.Window.window !== null
        onPlaybackError: (status, message) => player.playbackError(status, message)
        onCaughtUp: player.caughtUp()
        onPaused: player.paused()
        onStarted: player.started()
        onToggleFullscreen: portrait => player.toggleFullscreen(portrait)
    }

    // 1. A message from the host instead of any video.
    Rectangle {
        objectName: "playerMessage"
        anchors.fill: parent
        visible: player.message !== ""
        color: "#C62828"
        Text {
            anchors.centerIn: parent
            width: parent.width - 32
            text: player.message
            color: "white"; wrapMode: Text.Wrap; horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 15
        }
    }

    // The site player's area: the host's player height in the portrait
    // layout, 152 less in the landscape one (its chrome shares the height).
    readonly property real siteHeightBound: playerHeight < 0 ? height
                                           : Math.max(0, isPortrait ? playerHeight : playerHeight - 152)

    Item {
        id: box
        objectName: "playerBox"
        visible: player.message === ""
        width: Math.min(parent.width, (playerState.isYoutube ? player.siteHeightBound : parent.height) * 16 / 9)
        height: width * 9 / 16
        anchors.centerIn: parent

        // 2. The address is being minted (or a recording is not ready yet).
        Rectangle {
            objectName: "playerLoading"
            anchors.fill: parent
            color: "black"
            visible: !playerState.isYoutube && (playerState.urlState === "loading"
                     || (playerState.urlState === "error" && playerState.errorStatus === 425))
            Column {
                anchors.centerIn: parent
                spacing: 12
                ZvSpinner { anchors.horizontalCenter: parent.horizontalCenter; size: 36; color: "white" }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: playerState.urlState === "error"
                    text: "Recording will be available soon"
                    color: "white"; font.pixelSize: 14
                }
            }
        }

        // 3. The address could not be obtained, or the site's player cannot
        // play the YouTube video here.
        Rectangle {
            objectName: "playbackErrorView"
            anchors.fill: parent
            color: "black"
            visible: playerState.urlState === "error" && playerState.errorStatus !== 425
            Column {
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 14
                Text {
                    objectName: "playbackErrorText"
                    width: parent.width
                    text: playerState.errorMessage
                    textFormat: Text.PlainText
                    color: "white"; font.pixelSize: 15
                    wrapMode: Text.Wrap; horizontalAlignment: Text.AlignHCenter
                }
                Button {
                    objectName: "playbackRetryButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Retry"
                    onClicked: playerState.retry()
                }
            }
        }

        // 4. YouTube in the site's embedded player.
        Loader {
            objectName: "sitePlayerLoader"
            anchors.fill: parent
            // Retry after a failure starts a fresh site player.
            active: playerState.isYoutube && playerState.urlState !== "error"
            sourceComponent: SiteVideoPlayer {
                id: site
                videoId: playerState.youtubeId
                apiScript: player.siteApiScript
                startSeconds: Math.max(0, Math.floor(player.initialPositionMs / 1000))
                onPlayingChanged: playerState.noteSitePlaying(playing)
                onFailureChanged: if (failure !== "") playerState.noteSiteFailure(failure === "unreachable")
                onPositionChanged: playerState.noteSitePosition(position)
                // Pauses for covering pages and the background, notes' "Go to".
                Connections {
                    target: playerState
                    function onSiteCommand(command, seconds) { site.run(command, seconds) }
                }
            }
        }

        // 5. The desktop player.
        Loader {
            objectName: "desktopPlayerLoader"
            anchors.fill: parent
            focus: true
            active: !playerState.isYoutube && playerState.urlState === "ready" && playerState.controller !== null
            sourceComponent: DesktopVideoView {
                controller: playerState.controller
                isLive: player.isLive
                showQualityMenu: true
                allowFullscreen: player.fullscreenHandled
                hostFullscreen: player.hostHandlesFullscreen && player.fullscreenHandled ? !player.isPortrait : null
            }
        }

        Loader {
            objectName: "fingerprintLoader"
            anchors.fill: parent
            // Not over a reason it cannot play (the error view or the player's
            // overlay): the reason and its retry must stay readable.
            active: player.showFingerprint && !playerState.cannotPlay
                    && (playerState.isYoutube || playerState.urlState === "ready")
            sourceComponent: PlayerFingerprint {}
        }
    }
}
