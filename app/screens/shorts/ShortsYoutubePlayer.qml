import QtQuick
import Zolvani

// One YouTube short in the site's embedded player with the site's controls
// and chrome hidden, on black. The video's thumbnail covers the player (and
// takes the touches) until it first plays, then fades out. Without a video
// id only black shows.
Rectangle {
    id: player
    objectName: "shortsYoutubePlayer"
    color: "black"

    property alias url: holder.url
    property alias active: holder.active
    property alias muted: holder.muted
    readonly property alias playerState: holder
    // The site's player script and the video's thumbnail; copies served elsewhere can stand in.
    property url apiScript: SitePlayerSettings.playerScript
    property url thumbnail: holder.videoId.length > 0 ? SitePlayerSettings.thumbnail(holder.videoId) : ""

    signal started()

    function play() { holder.play() }
    function pause() { holder.pause() }
    function mute() { holder.mute() }
    function unmute() { holder.unmute() }
    function progress() { return holder.progress() }

    ShortsYoutubePlayerState {
        id: holder
        onStarted: player.started()
        onCommand: (name) => { if (site.item) site.item.run(name, 0) }
    }

    Loader {
        id: site
        active: holder.videoId.length > 0
        anchors.centerIn: parent
        // The box's own ratio; 9:16 when it has no size yet.
        width: parent.width > 0 && parent.height > 0 ? parent.width : parent.height * 0.5625
        height: parent.height
        sourceComponent: SiteVideoPlayer {
            videoId: holder.videoId
            apiScript: player.apiScript
            timeInterval: 300
            visible: player.visible
            hiddenSelectors: "#player-controls, #bottom-sheet-wrapper, .ytp-unmute, .ytp-player-content"
            playerVars: ({ autoplay: holder.autoplay ? 1 : 0, mute: holder.muted ? 1 : 0, cc_load_policy: 0,
                           cc_lang_pref: "en", hl: "en", controls: 0, disablekb: 1, fs: 0, iv_load_policy: 1,
                           loop: 0, playsinline: 1, rel: 0, color: "white" })
            onStateReported: (state) => holder.onSiteState(state)
            onPositionChanged: holder.onSiteTime(duration, position)
        }
    }

    Rectangle {
        id: cover
        objectName: "shortsYoutubeCover"
        anchors.fill: parent
        color: "black"
        opacity: holder.startedSeen ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 300; easing.type: Easing.Linear } }

        Image {
            anchors.fill: parent
            visible: holder.videoId.length > 0
            source: visible ? player.thumbnail : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
        // Until the first playing the cover takes the touches.
        MouseArea {
            anchors.fill: parent
            enabled: !holder.startedSeen
        }
    }
}
