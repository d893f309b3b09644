import QtQuick

// The bare measure of the home tab at rest: the home's banner cover flow and
// nothing else. The sample service's four banners stand where the home's
// cards stand (the front one facing the viewer, its neighbours turned 40
// degrees, pushed back and shrunk, in the same perspective, as many on each
// side as the home's geometry fits), and every 4.5 s from the start of one
// turn to the start of the next the stage turns on by one card over 0.8 s
// with the same ease, as the home's carousel plays by itself. Each card is
// the leanest form of the same sight: one opaque picture of the card's size,
// without a frame, a shade or an action bar. Framed (BareFramedCarousel),
// each card is the home's card as plain items draw it: the translucent
// rounded frame, the body with its picture and, for a course, its bar, and
// a farther card's shade over it.
Rectangle {
    id: page
    color: "white"
    property bool framed: false
    // In the sample service's order; the last banner has no picture. The
    // first two open a course, and show its bar.
    readonly property var pictures: ["ssc-foundation.png", "bank-po-sprint.png", "channel-daily.png", ""]
    readonly property int courses: 2
    readonly property int count: pictures.length
    readonly property real cardWidth: Math.min(0.7 * width, 320)
    // A picture of width : height 0.684 above an action bar, in a frame of 7.
    readonly property real cardHeight: (cardWidth - 14) / 0.684 + (cardWidth - 14) * 47.953216374269005 / 328 + 14
    readonly property var geometry: fit(count, width, cardWidth)
    property real position: 0

    // The home's rule: as many cards on each side as fit in half the width
    // (at least one, at most four), and the distance between their centres.
    function fit(n, w, b) {
        const cosTurn = Math.cos(40 * Math.PI / 180)
        const edge = (i, step) => {
            const m = Math.min(i, 2)
            return (i * step + (1 - 0.075 * m) * b * cosTurn / 2) / (1 + 170 * m / 1100)
        }
        const available = n < 2 ? 0 : Math.max(Math.floor((n - 1) / 2), 1)
        const halfRoom = w / 2 - 16
        let i = Math.min(available, 2)
        while (i < Math.min(available, 4) && edge(i, 0.85 * b) < halfRoom) ++i
        if (i === 0) return { sides: 0, spacing: 0.5625 * b }
        const m = Math.min(i, 2)
        const fitted = (halfRoom * (1 + 170 * m / 1100) - (1 - 0.075 * m) * b * cosTurn / 2) / i
        return { sides: i, spacing: Math.max(0.5625 * b, Math.min(0.85 * b, fitted)) }
    }
    // A card `offset` pages from the centre, about its top centre: pushed
    // back 170 a step (at most two), turned towards the centre, shrunk 7.5 %
    // a step, seen at a perspective depth of 1/1100, flat in z.
    function cardMatrix(offset) {
        const a = Math.min(Math.abs(offset), 2)
        const turn = -Math.max(-1, Math.min(1, offset)) * 40 * Math.PI / 180
        const c = Math.cos(turn), s = Math.sin(turn), k = 1 - 0.075 * a
        const h = cardWidth / 2, p = 1 / 1100
        const w = 1 + (170 * a + s * k * h) * p
        return Qt.matrix4x4(c * k - h * s * k * p, 0, 0, -c * k * h + geometry.spacing * offset + h * w,
                            0, k, 0, 0,
                            0, 0, 0, 0,
                            -s * k * p, 0, 0, w)
    }

    // The stage is an item of its own: the farther cards' negative z sorts
    // them among the cards, where on the page itself they would be drawn
    // beneath the page's own colour and not be seen at all.
    Item {
        anchors.fill: parent
        Repeater {
            model: 2 * page.geometry.sides + 2
            delegate: Item {
                id: card
                required property int index
                readonly property int slot: Math.floor(page.position) + index - page.geometry.sides
                readonly property real offset: slot - page.position
                readonly property int banner: ((slot % page.count) + page.count) % page.count
                readonly property string picture: page.pictures[banner]
                x: (page.width - page.cardWidth) / 2
                y: 64
                width: page.cardWidth
                height: page.cardHeight
                z: -Math.abs(offset)
                opacity: Math.max(0, Math.min(1, 1 - (Math.abs(offset) - page.geometry.sides) * 2.5))
                visible: opacity > 0.01
                transform: Matrix4x4 { matrix: page.cardMatrix(card.offset) }
                Image {
                    anchors.fill: parent
                    visible: !page.framed && card.picture !== ""
                    source: visible ? "qrc:/bare_window/banners/" + card.picture : ""
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.width: 320
                }
                Rectangle {
                    anchors.fill: parent
                    visible: !page.framed && card.picture === ""
                    color: "#F4F1EA"
                }
                Item {
                    anchors.fill: parent
                    visible: page.framed
                    Rectangle {
                        anchors.fill: parent
                        radius: 26
                        color: "#8CFFFFFF"
                        border.width: 1
                        border.color: "#D9FFFFFF"
                    }
                    Rectangle {
                        anchors { fill: parent; margins: 7 }
                        radius: 20
                        color: "white"
                        Image {
                            width: parent.width
                            height: parent.width / 0.684
                            visible: card.picture !== ""
                            source: page.framed && visible ? "qrc:/bare_window/banners/" + card.picture : ""
                            fillMode: Image.PreserveAspectCrop
                            sourceSize.width: 320
                        }
                        Rectangle {
                            visible: card.banner < page.courses
                            y: parent.width / 0.684
                            width: parent.width
                            height: parent.height - y
                            radius: 20
                            color: "#B80C1020"
                        }
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 26
                        color: "black"
                        opacity: Math.min(Math.abs(card.offset), 2) * 0.16
                    }
                }
            }
        }
    }
    Timer {
        interval: 4500
        repeat: true
        running: true
        onTriggered: {
            turn.from = page.position
            turn.to = Math.round(page.position) + 1
            turn.start()
        }
    }
    NumberAnimation {
        id: turn
        target: page
        property: "position"
        duration: 800
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
    }
}
