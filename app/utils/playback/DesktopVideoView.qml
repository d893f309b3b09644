import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Zolvani

// The desktop player: the picture of `controller` with the seek bar and the
// bottom button bar that show while the pointer moves over the video, the
// keyboard shortcuts, the speed and quality menus, the live-edge button, the
// fit switch, full screen and the error overlay with its retry.
Item {
    id: view
    objectName: "desktopVideoView"

    required property DesktopVideoController controller
    property bool isLive: false
    property bool showQualityMenu: false
    property bool allowFullscreen: false
    // null: full screen is the surface's own mode; true or false: the host
    // shows its full-screen layout and this says whether it is on.
    property var hostFullscreen: null

    readonly property bool hostsFullscreen: hostFullscreen !== null && hostFullscreen !== undefined
    property string fit: "contain"
    property bool surfaceFullscreen: false
    property bool controlsShown: false
    property bool _nativeFullscreen: false
    property int _windowVisibilityBefore: Window.Windowed
    // A live stream has no duration; a recording of a live class has one.
    readonly property bool streamIsLive: isLive && controller.duration <= 0

    focus: true
    clip: true

    function showControls() {
        controlsShown = true
        hideTimer.restart()
    }
    function cycleFit() {
        fit = fit === "contain" ? "cover" : fit === "cover" ? "fill" : "contain"
    }
    function toggleFullscreen() {
        if (!hostsFullscreen) setSurfaceFullscreen(!surfaceFullscreen)
        else controller.requestHostFullscreenToggle()
    }
    function exitFullscreen() {
        if (!hostsFullscreen) setSurfaceFullscreen(false)
        else if (hostFullscreen === true) controller.requestHostFullscreenToggle()
    }
    function setSurfaceFullscreen(on) {
        if (on === surfaceFullscreen) return
        if (on) {
            controller.onFullscreenChanged(true)
            surfaceFullscreen = true
            _setNative(true)
        } else {
            _setNative(false)
            surfaceFullscreen = false
            controller.onFullscreenChanged(false)
        }
    }
    function _setNative(on) {
        const w = view.Window.window
        if (!w || on === _nativeFullscreen) return
        _nativeFullscreen = on
        if (on) {
            _windowVisibilityBefore = w.visibility
            w.visibility = Window.FullScreen
        } else {
            w.visibility = _windowVisibilityBefore === Window.FullScreen ? Window.Windowed : _windowVisibilityBefore
        }
    }
    function syncNativeFullscreen() {
        _setNative(hostFullscreen === true)
    }
    function label(rate) {
        return Number(rate.toFixed(2)).toString() + "x"
    }
    function timeText(seconds) { return PlaybackTime.format(Math.floor(seconds)) }

    onHostFullscreenChanged: syncNativeFullscreen()
    Component.onCompleted: if (hostFullscreen === true) syncNativeFullscreen()
    Component.onDestruction: if (_nativeFullscreen) _setNative(false)

    // A held Space plays or pauses once.
    TapKeys.enter: false
    TapKeys.space: true
    TapKeys.onTapped: { controller.togglePlay(); view.showControls() }
    Keys.onPressed: event => {
        if (event.modifiers & ~Qt.KeypadModifier) return
        switch (event.key) {
        case Qt.Key_MediaTogglePlayPause:
        case Qt.Key_MediaPlay:
            controller.togglePlay(); break
        case Qt.Key_Left: controller.seekBy(-10); break
        case Qt.Key_Right: controller.seekBy(10); break
        case Qt.Key_Up: controller.volume = Math.min(100, controller.volume + 5); break
        case Qt.Key_Down: controller.volume = Math.max(0, controller.volume - 5); break
        case Qt.Key_M: controller.volume = controller.volume > 0 ? 0 : 100; break
        case Qt.Key_F:
            if (!view.allowFullscreen) return
            view.toggleFullscreen(); break
        case Qt.Key_Escape:
            // Out of full screen Escape belongs to the page (it leaves it).
            if (!view.surfaceFullscreen && view.hostFullscreen !== true) return
            view.exitFullscreen(); break
        default: return
        }
        event.accepted = true
        view.showControls()
    }

    Rectangle { anchors.fill: parent; color: "black" }

    DesktopVideoSurface {
        id: surface
        objectName: "videoSurface"
        anchors.fill: parent
        controller: view.controller
        fit: view.fit
    }

    Timer { id: hideTimer; interval: 3000; onTriggered: view.controlsShown = false }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        onPositionChanged: view.showControls()
        onClicked: { view.forceActiveFocus(); view.showControls() }
        onDoubleClicked: if (view.allowFullscreen && !view.hostsFullscreen) view.setSurfaceFullscreen(!view.surfaceFullscreen)
    }

    ZvSpinner {
        objectName: "bufferingSpinner"
        anchors.centerIn: parent
        size: 36
        color: "white"
        visible: view.controller.buffering && !view.controller.hasError
    }

    // A live class whose teacher has not started: the player waits for the
    // first segments and plays by itself once they come. Its spinner alone
    // shows while the class's playlist is first read.
    Column {
        objectName: "liveWaitView"
        anchors.centerIn: parent
        visible: (view.controller.waitingForAir || view.controller.readingAir) && !view.controller.hasError
        spacing: 8
        ZvSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            color: "white"
        }
        // In the student's text size, wrapped within a narrow player.
        Text {
            objectName: "liveWaitText"
            visible: view.controller.waitingForAir
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, view.width - 32)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: "Class will be live soon"
            color: "white"
            font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale
        }
    }

    component BarButton: ToolButton {
        property string glyph
        property color tint: "white"
        implicitWidth: 36; implicitHeight: 36
        focusPolicy: Qt.NoFocus
        contentItem: Text {
            text: parent.glyph
            font.family: "Material Icons Round"; font.pixelSize: 22
            color: parent.tint
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        }
        background: Item {}
    }

    Item {
        id: controls
        objectName: "videoControls"
        anchors.fill: parent
        opacity: view.controlsShown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 150 } }

        Rectangle {
            anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
            height: 84
            gradient: Gradient {
                GradientStop { position: 0; color: "#00000000" }
                GradientStop { position: 1; color: "#B0000000" }
            }
        }

        Slider {
            id: seekBar
            objectName: "seekBar"
            anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: bar.top
            anchors.leftMargin: 8; anchors.rightMargin: 8
            focusPolicy: Qt.NoFocus
            from: 0
            to: Math.max(0.001, view.controller.duration)
            enabled: view.controller.duration > 0
            value: pressed ? value : view.controller.position
            onPressedChanged: if (!pressed) view.controller.seekToSeconds(value)
        }

        Row {
            id: bar
            objectName: "bottomButtonBar"
            anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
            anchors.margins: 6
            height: 36
            spacing: 2

            BarButton { objectName: "back10Button"; glyph: "replay_10"; onClicked: view.controller.seekBy(-10) }
            BarButton {
                objectName: "playPauseButton"
                glyph: view.controller.playing ? "pause" : "play_arrow"
                onClicked: view.controller.togglePlay()
            }
            BarButton {
                objectName: "forward10Button"
                glyph: "forward_10"
                visible: !view.streamIsLive
                onClicked: view.controller.seekBy(10)
            }
            BarButton {
                objectName: "volumeButton"
                glyph: view.controller.volume === 0 ? "volume_off" : view.controller.volume < 50 ? "volume_down" : "volume_up"
                onClicked: view.controller.volume = view.controller.volume > 0 ? 0 : 100
            }
            Slider {
                objectName: "volumeSlider"
                width: 80; height: 36
                focusPolicy: Qt.NoFocus
                from: 0; to: 100
                value: view.controller.volume
                onMoved: view.controller.volume = Math.round(value)
            }
            Text {
                objectName: "positionText"
                height: 36; verticalAlignment: Text.AlignVCenter
                leftPadding: 6
                color: "white"; font.pixelSize: 13
                text: view.timeText(view.controller.position)
                      + (view.controller.duration > 0 ? " / " + view.timeText(view.controller.duration) : "")
            }
            Item {
                height: 1
                width: Math.max(0, bar.width - x - rightGroup.width)
            }
            Row {
                id: rightGroup
                spacing: 2
                ToolButton {
                    id: liveButton
                    objectName: "goLiveButton"
                    visible: view.isLive && view.streamIsLive
                    focusPolicy: Qt.NoFocus
                    height: 36
                    background: Item {}
                    contentItem: Row {
                        spacing: 4
                        readonly property color tint: view.controller.atLiveEdge ? "#E53935" : "white"
                        Text { text: "sensors"; font.family: "Material Icons Round"; font.pixelSize: 18; color: parent.tint; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: "LIVE"; font.weight: 600; font.pixelSize: 13; color: parent.tint; anchors.verticalCenter: parent.verticalCenter }
                    }
                    onClicked: view.controller.goLive()
                }
                ToolButton {
                    id: speedButton
                    objectName: "speedMenuButton"
                    visible: !view.streamIsLive
                    focusPolicy: Qt.NoFocus
                    height: 36
                    ToolTip.text: "Playback speed"
                    ToolTip.visible: hovered
                    background: Item {}
                    contentItem: Text {
                        text: view.label(view.controller.rate > 0 ? view.controller.rate : 1.0)
                        color: "white"; font.weight: 600; font.pixelSize: 13
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: speedMenu.popup(speedButton, 0, -speedMenu.implicitHeight)
                    Menu {
                        id: speedMenu
                        objectName: "speedMenu"
                        Repeater {
                            model: [0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0]
                            MenuItem {
                                required property real modelData
                                text: modelData === 1.0 ? "1x (Normal)" : view.label(modelData)
                                checkable: true
                                checked: Math.abs(view.controller.rate - modelData) < 0.001
                                onTriggered: view.controller.rate = modelData
                            }
                        }
                    }
                }
                BarButton {
                    id: qualityButton
                    objectName: "qualityMenuButton"
                    glyph: "settings"
                    visible: view.showQualityMenu && view.controller.qualities.length >= 2
                    ToolTip.text: "Quality"
                    ToolTip.visible: hovered
                    onClicked: qualityMenu.popup(qualityButton, 0, -qualityMenu.implicitHeight)
                    Menu {
                        id: qualityMenu
                        objectName: "qualityMenu"
                        MenuItem {
                            objectName: "qualityHighest"
                            text: "Highest"
                            checkable: true
                            checked: view.controller.preferredHeight === 0
                            onTriggered: view.controller.selectQuality(0)
                        }
                        Repeater {
                            model: view.controller.qualities
                            MenuItem {
                                required property int modelData
                                objectName: "quality" + modelData
                                text: modelData + "p"
                                checkable: true
                                checked: view.controller.preferredHeight === modelData
                                onTriggered: view.controller.selectQuality(modelData)
                            }
                        }
                    }
                }
                BarButton {
                    objectName: "fitButton"
                    glyph: view.fit === "contain" ? "fit_screen" : view.fit === "cover" ? "crop" : "aspect_ratio"
                    onClicked: view.cycleFit()
                }
                BarButton {
                    objectName: "fullscreenButton"
                    visible: view.allowFullscreen
                    glyph: (view.hostsFullscreen ? view.hostFullscreen === true : view.surfaceFullscreen)
                           ? "fullscreen_exit" : "fullscreen"
                    onClicked: view.toggleFullscreen()
                }
            }
        }
    }

    Rectangle {
        id: errorOverlay
        objectName: "videoErrorOverlay"
        anchors.fill: parent
        visible: view.controller.hasError
        color: Qt.rgba(0, 0, 0, 0.85)
        MouseArea { anchors.fill: parent }
        Column {
            anchors.centerIn: parent
            spacing: 10
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "error_outline"; font.family: "Material Icons Round"; font.pixelSize: 40; color: "white"
            }
            Text {
                objectName: "videoErrorText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Unable to play this video"
                color: "white"; font.pixelSize: 15; horizontalAlignment: Text.AlignHCenter
            }
            // Tab reaches it with its ring and Enter or Space retries; a click
            // leaves the keyboard with the player, and so does the retry.
            Button {
                objectName: "videoRetryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                flat: true
                focusPolicy: Qt.TabFocus
                TapKeys.onTapped: clicked()
                Accessible.name: "Retry"
                contentItem: Text { text: "Tap to Retry"; color: "white"; font.weight: 600; font.pixelSize: 14 }
                background: Item {}
                onClicked: {
                    if (activeFocus) view.forceActiveFocus()
                    view.controller.retry()
                }
                ZvFocusRing { cornerRadius: 8 }
            }
        }
    }
}
