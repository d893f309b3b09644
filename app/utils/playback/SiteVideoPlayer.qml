import QtQuick
import QtWebEngine
import Zolvani

// A YouTube video in the site's own embedded player (its controls, captions
// on, autoplay), inside a small page of ours that reports the player's state
// through the page title.
Item {
    id: site
    objectName: "siteVideoPlayer"

    required property string videoId
    property int startSeconds: 0
    // The site's player script; a copy served elsewhere can stand in for it.
    property url apiScript: SitePlayerSettings.playerScript
    // The site's player settings; a class shows the site's controls and captions.
    property var playerVars: ({ autoplay: 1, cc_load_policy: 1, controls: 1, fs: 1, rel: 1, playsinline: 1 })
    // Elements of the site's player page kept hidden (a CSS selector list).
    // The player is a frame of another origin, so the rule runs in sub-frames.
    property string hiddenSelectors: ""
    // How often the time is read while the player is ready.
    property int timeInterval: 1000
    property bool playing: false
    property bool ready: false
    // Why the video cannot play here, once known: "unreachable" (the site's
    // player could not be fetched: no connection, or the site is blocked) or
    // "refused" (the site's player declined the video: removed, private, not
    // embeddable). Empty while nothing went wrong.
    property string failure: ""
    // Seconds into the video and its length, read from the site's player.
    property real position: -1
    property real duration: -1

    // Every state the site's player reports (-1 unstarted, 0 ended, 1 playing,
    // 2 paused, 3 buffering, 5 cued), repeats included.
    signal stateReported(int state)

    function play() { web.runJavaScript("window.zvPlayer && window.zvPlayer.playVideo()") }
    function pause() { web.runJavaScript("window.zvPlayer && window.zvPlayer.pauseVideo()") }
    function seekTo(seconds) {
        web.runJavaScript("window.zvPlayer && window.zvPlayer.seekTo(" + Math.max(0, Math.floor(seconds)) + ", true)")
    }
    function mute() { web.runJavaScript("window.zvPlayer && window.zvPlayer.mute()") }
    function unMute() { web.runJavaScript("window.zvPlayer && window.zvPlayer.unMute()") }
    function run(command, seconds) {
        if (command === "play") play()
        else if (command === "pause") pause()
        else if (command === "seekTo") seekTo(seconds)
        else if (command === "mute") mute()
        else if (command === "unMute") unMute()
    }

    Timer {
        interval: site.timeInterval
        repeat: true
        running: site.ready && site.visible
        onTriggered: web.runJavaScript(
            "window.zvPlayer && window.zvPlayer.getCurrentTime ? [window.zvPlayer.getCurrentTime(),"
            + " window.zvPlayer.getDuration ? window.zvPlayer.getDuration() : -1] : null",
            result => {
                if (!Array.isArray(result)) return
                if (typeof result[0] === "number" && result[0] >= 0) site.position = result[0]
                if (typeof result[1] === "number") site.duration = result[1]
            })
    }

    readonly property string page: "<!doctype html><html><head><meta charset='utf-8'>"
        + "<style>html,body{margin:0;height:100%;background:#000;overflow:hidden}#p{width:100%;height:100%}</style>"
        + "</head><body><div id='p'></div><script>"
        + "function onYouTubeIframeAPIReady(){window.zvPlayer=new YT.Player('p',{width:'100%',height:'100%',"
        + "videoId:" + JSON.stringify(videoId) + ",playerVars:"
        + JSON.stringify(Object.assign({ start: startSeconds }, playerVars)) + ","
        + "events:{onReady:function(){document.title='ready'},"
        + "onError:function(e){document.title='failed:refused'},"
        // Numbered, so that a state told twice in a row is heard twice.
        + "onStateChange:function(e){window.zvReports=(window.zvReports||0)+1;"
        + "document.title='state:'+e.data+':'+window.zvReports}}})}"
        + "</script><script onerror=\"document.title='failed:unreachable'\" src="
        + JSON.stringify(apiScript.toString()) + "></script></body></html>"

    WebEngineView {
        id: web
        anchors.fill: parent
        backgroundColor: "black"
        settings.playbackRequiresUserGesture: false
        Component.onCompleted: {
            if (site.hiddenSelectors.length > 0) userScripts.collection = [{
                name: "hiddenPlayerParts",
                injectionPoint: WebEngineScript.DocumentReady,
                worldId: WebEngineScript.ApplicationWorld,
                runOnSubframes: true,
                sourceCode: "(function(){var s=document.createElement('style');s.textContent="
                            + JSON.stringify(site.hiddenSelectors + "{display:none!important}")
                            + ";(document.head||document.documentElement).appendChild(s)})()"
            }]
            loadHtml(site.page, "https://www.youtube-nocookie.com/")
        }
        onTitleChanged: {
            if (title === "ready") { site.ready = true; return }
            if (title.startsWith("failed:")) {
                site.playing = false
                site.failure = title.slice(7)
                return
            }
            if (!title.startsWith("state:")) return
            const state = parseInt(title.slice(6))
            if (state === 1) site.playing = true          // playing
            else if (state === 2 || state === 0) site.playing = false // paused, ended
            site.stateReported(state)
        }
    }
}
