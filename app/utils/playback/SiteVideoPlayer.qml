import QtQuick
import QtWebEngine

// A YouTube video in the site's own embedded player (its controls, captions
// on, autoplay), inside a small page of ours that reports the player's state
// through the page title.
Item {
    id: site
    objectName: "siteVideoPlayer"

    required property string videoId
    property int startSeconds: 0
    // The site's player script; a copy served elsewhere can stand in for it.
    property url apiScript: "https://www.youtube.com/iframe_api"
    property bool playing: false
    property bool ready: false
    // Seconds into the video, read from the site's player once a second.
    property real position: -1

    function play() { web.runJavaScript("window.zvPlayer && window.zvPlayer.playVideo()") }
    function pause() { web.runJavaScript("window.zvPlayer && window.zvPlayer.pauseVideo()") }
    function seekTo(seconds) {
        web.runJavaScript("window.zvPlayer && window.zvPlayer.seekTo(" + Math.max(0, Math.floor(seconds)) + ", true)")
    }
    function run(command, seconds) {
        if (command === "play") play()
        else if (command === "pause") pause()
        else if (command === "seekTo") seekTo(seconds)
    }

    Timer {
        interval: 1000
        repeat: true
        running: site.ready
        onTriggered: web.runJavaScript(
            "window.zvPlayer && window.zvPlayer.getCurrentTime ? window.zvPlayer.getCurrentTime() : -1",
            result => { if (typeof result === "number" && result >= 0) site.position = result })
    }

    readonly property string page: "<!doctype html><html><head><meta charset='utf-8'>"
        + "<style>html,body{margin:0;height:100%;background:#000;overflow:hidden}#p{width:100%;height:100%}</style>"
        + "</head><body><div id='p'></div><script>"
        + "function onYouTubeIframeAPIReady(){window.zvPlayer=new YT.Player('p',{width:'100%',height:'100%',"
        + "videoId:" + JSON.stringify(videoId) + ",playerVars:{autoplay:1,start:" + startSeconds
        + ",cc_load_policy:1,controls:1,fs:1,rel:1,playsinline:1},"
        + "events:{onReady:function(){document.title='ready'},"
        + "onStateChange:function(e){document.title='state:'+e.data}}})}"
        + "</script><script src=" + JSON.stringify(apiScript.toString()) + "></script></body></html>"

    WebEngineView {
        id: web
        anchors.fill: parent
        backgroundColor: "black"
        settings.playbackRequiresUserGesture: false
        Component.onCompleted: loadHtml(site.page, "https://www.youtube-nocookie.com/")
        onTitleChanged: {
            if (title === "ready") { site.ready = true; return }
            if (!title.startsWith("state:")) return
            const state = parseInt(title.slice(6))
            if (state === 1) site.playing = true          // playing
            else if (state === 2 || state === 0) site.playing = false // paused, ended
        }
    }
}
