import QtQuick
import Zolvani

// The banner cover flow. Its state decides the stage, auto-play, taps and
// the action bar; this draws the cards at the position the state holds and
// tweens the position when the state asks. Arrow keys step, Enter opens the
// front banner, Tab reaches the bar of a course banner.
FocusScope {
    id: root
    property HomeBannerCarouselState carousel
    // Page dots under the stage (the tests tab), shown for two banners or more.
    property bool showDots: false
    readonly property bool dotsShown: showDots && carousel !== null && carousel.count > 1
    objectName: "homeBannerCarousel"
    implicitHeight: carousel ? carousel.cardHeight + (dotsShown ? 10 + 6 : 0) : 0
    activeFocusOnTab: true
    // The scope would keep the bar's last control as its own and hand it the
    // keys at the next Tab into the carousel, past the stage and its Enter.
    onActiveFocusChanged: if (!activeFocus) ZvKit.forgetKeysWithin(root)
    Accessible.role: Accessible.List
    Accessible.name: "Banners"

    // Read once per step of a turn, not once per place: each read builds the
    // whole stage.
    readonly property var stage: carousel ? carousel.stage : []

    Binding { target: root.carousel; property: "width"; value: root.width; when: root.carousel !== null }
    Binding { target: root.carousel; property: "tickersEnabled"; value: ticker.tickersEnabled; when: root.carousel !== null }
    Binding { target: root.carousel; property: "held"; value: hold.active; when: root.carousel !== null }

    OnScreenTickerMode { id: ticker; objectName: "bannerTicker"; anchors.fill: parent }
    BannerCardPictures { id: cardPictures }

    NumberAnimation {
        id: tween
        target: root.carousel
        property: "position"
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
    }
    Connections {
        target: root.carousel
        function onMoveRequested(to, durationMs) {
            tween.stop()
            tween.from = root.carousel.position
            tween.to = to
            tween.duration = AppTheme.reduceMotion ? 0 : durationMs
            tween.start()
        }
    }

    Keys.onLeftPressed: root.carousel.step(-1)
    Keys.onRightPressed: root.carousel.step(1)
    TapKeys.space: true
    TapKeys.onTapped: root.carousel.openCurrent()

    MouseArea {
        id: pager
        anchors.fill: parent
        property real pressX: 0
        property bool dragged: false
        onPressed: mouse => { pressX = mouse.x; dragged = false }
        onPositionChanged: mouse => {
            if (!dragged && Math.abs(mouse.x - pressX) > 8) { dragged = true; tween.stop(); root.carousel.beginDrag() }
            if (dragged) root.carousel.dragBy(mouse.x - pressX)
        }
        onReleased: mouse => {
            if (dragged) root.carousel.endDrag()
            else { root.forceActiveFocus(); root.carousel.tapAt(mouse.x, mouse.y) }
        }
        onCanceled: if (dragged) root.carousel.endDrag()
    }

    Repeater {
        model: root.stage.length
        delegate: Item {
            id: place
            required property int index
            readonly property var slot: root.stage[index] || ({ shown: false })
            // The place's banner changes only when the turn hands it another
            // card, not on every step: its picture and bar stay as drawn. A
            // hidden place holds the card it shows next.
            readonly property int bannerIndex: slot.bannerIndex !== undefined ? slot.bannerIndex : -1
            readonly property var banner: bannerIndex >= 0 ? root.carousel.banners[bannerIndex] : null
            objectName: "bannerPlace" + index
            visible: slot.shown
            x: (root.width - root.carousel.cardWidth) / 2
            width: root.carousel.cardWidth
            height: root.carousel.cardHeight
            z: slot.shown ? -Math.abs(slot.offset) : -100
            opacity: slot.shown ? slot.opacity : 0
            transform: Matrix4x4 { matrix: place.slot.shown ? place.slot.transform : Qt.matrix4x4() }

            // While the cards turn each is drawn once into a texture and the
            // turn only moves that texture: a step of a turn redraws a
            // picture per card, not the card's frame, clip, picture and bar
            // each time. At rest the card is drawn directly, as sharp as the
            // page around it (a texture softens its text and the edges of a
            // turned card). On the software scene graph, whose layers draw
            // a scaled window out of place, the picture below stands in.
            Item {
                id: card
                objectName: "bannerCard" + place.index
                anchors.fill: parent
                // While its picture stands in for it, the card is not drawn.
                visible: !picture.shown
                readonly property bool layered: place.visible && root.carousel.turning && !picture.wanted
                layer.enabled: layered
                layer.smooth: true
                // The darkening is drawn with the card's picture, in the same
                // pass: each step of a turn draws each card's pixels once.
                layer.effect: ShaderEffect {
                    property real shade: place.shade
                    property size cardSize: Qt.size(width, height)
                    property real radius: 26
                    fragmentShader: "qrc:/shaders/banner_shade.frag.qsb"
                }
                Rectangle {
                    id: frame
                    anchors.fill: parent
                    radius: 26
                    color: AppColors.dark ? "#1AFFFFFF" : "#8CFFFFFF"
                    border.width: 1
                    border.color: AppColors.dark ? "#2EFFFFFF" : "#D9FFFFFF"
                }
                Rectangle {
                    id: body
                    anchors { fill: parent; margins: 7 }
                    radius: 20
                    color: AppColors.containerColor
                    Accessible.role: Accessible.Graphic
                    Accessible.name: place.banner && place.banner.title !== "" ? place.banner.title : "Banner"
                    CachedNetworkImage {
                        id: cover
                        width: parent.width
                        height: parent.width / 0.684
                        visible: false
                        url: place.banner ? place.banner.image : ""
                        fit: CachedNetworkImage.Cover
                        boxWidth: width; boxHeight: height
                        decodeWidth: 320
                    }
                    // The picture is drawn rounded itself: a clip is a
                    // rectangle on every scene graph and would leave the
                    // picture's corners over the card's rounded ones. Its
                    // lower corners are square above a bar or the body, and
                    // run a unit on under them: a lower edge between pixels
                    // would let the body show through as a line.
                    ZvRoundedPicture {
                        id: coverPicture
                        objectName: "bannerCover" + place.index
                        readonly property bool roundsBottom: cover.height >= body.height - 0.5
                        width: cover.width
                        height: cover.height + (roundsBottom ? 0 : 1)
                        visible: place.banner !== null && place.banner.image !== "" && cover.status === CachedNetworkImage.Ready
                        source: cover
                        radius: body.radius
                        roundBottom: roundsBottom
                    }
                    // A banner without a picture shows the app's logo.
                    AppLogoEmblem {
                        x: (parent.width - side) / 2
                        y: (parent.width / 0.684 - side) / 2
                        visible: place.banner !== null && place.banner.image === ""
                        side: Math.min(96, parent.width / 2)
                    }
                    BannerActionBar {
                        visible: place.banner !== null && place.banner.hasCourse
                        width: parent.width
                        y: parent.width / 0.684
                        showFreeDemo: place.banner !== null && place.banner.freeDemo
                        ctaLabel: place.banner ? place.banner.ctaLabel : ""
                    }
                }
            }
            // The card's coverage for its picture: never seen, and there only
            // while the stage rests, when it is captured; a turned rounded
            // rectangle costs the software scene graph even unseen.
            Item {
                id: silhouette
                anchors.fill: parent
                visible: picture.wanted && picture.still
                opacity: 0
                Rectangle {
                    anchors.fill: parent
                    radius: frame.radius
                    color: Qt.rgba(1, 1, 1, frame.color.a)
                    border.width: frame.border.width
                    border.color: Qt.rgba(1, 1, 1, frame.border.color.a)
                }
                // The picture lies within the body's rounded shape.
                Rectangle { anchors { fill: parent; margins: 7 } radius: body.radius; color: "white" }
            }
            // On the software scene graph the turning card is one picture of
            // it, captured while the stage rests, with its shade blended in.
            BannerCardPicture {
                id: picture
                objectName: "bannerCardPicture" + place.index
                readonly property bool shown: wanted && ready && place.visible && root.carousel.turning
                anchors.fill: parent
                visible: shown
                source: card
                silhouette: silhouette
                pictures: cardPictures
                still: !root.carousel.turning
                shade: place.shade
                contentKey: place.banner === null ? ""
                    : [place.bannerIndex, place.banner.image, cover.status, AppColors.dark, place.banner.hasCourse,
                       place.banner.freeDemo, place.banner.ctaLabel].join("|")
            }
            // Farther cards look darker: in the card's own pass or picture
            // while it turns, over it while it rests.
            readonly property real shade: slot.shown ? slot.depth * (AppColors.dark ? 0.42 : 0.16) : 0
            Rectangle {
                anchors.fill: parent
                visible: !card.layered && !picture.shown
                radius: 26
                color: "black"
                opacity: place.shade
            }
        }
    }

    Row {
        objectName: "bannerDots"
        visible: root.dotsShown
        y: root.carousel ? root.carousel.cardHeight + 10 : 0
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 5
        Repeater {
            model: root.dotsShown ? root.carousel.count : 0
            delegate: Rectangle {
                required property int index
                readonly property bool active: index === root.carousel.currentIndex
                readonly property color ink: AppColors.dark ? "#F5F3EE" : "#16140F"
                objectName: "bannerDot" + index
                width: active ? 16 : 6
                height: 6
                radius: 3
                color: active ? ink : (AppColors.dark ? "#33FFFFFF" : "#3316140F")
                Behavior on width { enabled: !AppTheme.reduceMotion; NumberAnimation { duration: 200 } }
                Behavior on color { enabled: !AppTheme.reduceMotion; ColorAnimation { duration: 200 } }
            }
        }
    }

    // The bar's input, over the front card only while it rests on a page.
    BannerActionBar {
        id: liveBar
        objectName: "bannerActionBar"
        readonly property var banner: root.carousel && root.carousel.count > 0 ? root.carousel.banners[root.carousel.currentIndex] : null
        interactive: true
        visible: root.carousel !== null && root.carousel.actionBarShown
        z: 10
        width: root.carousel ? root.carousel.cardWidth - 14 : 0
        x: (root.width - width) / 2
        y: (root.carousel ? root.carousel.cardHeight : 0) - 7 - height
        showFreeDemo: banner !== null && banner.freeDemo
        ctaLabel: banner ? banner.ctaLabel : ""
        onShareTapped: root.carousel.share()
        onFreeDemoTapped: root.carousel.playFreeDemo()
        onCtaTapped: root.carousel.resume()
        onPreviewTapped: root.carousel.quickPreview()
    }
    Loader {
        active: root.carousel !== null && root.carousel.preview !== null
        sourceComponent: BannerQuickPreview { preview: root.carousel.preview }
        onLoaded: item.open()
    }
    // Above everything on the stage, so it sees every press first: it only
    // watches (a passive grab) and takes nothing from the bar or the pager.
    Item {
        anchors.fill: parent
        z: 20
        PointHandler { id: hold; objectName: "bannerHold" }
    }
    ZvFocusRing { control: root; cornerRadius: 26; visible: root.activeFocus && !liveBar.activeFocus }
}
