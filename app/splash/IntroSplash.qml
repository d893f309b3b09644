import QtQuick
import Zolvani

// The first-run splash: headline, seal, ticker of exams, founder credit,
// motto and loader, scaled down as one column to fit the window.
Item {
    id: content
    property SplashClock clock
    readonly property Item seal: sealStack
    readonly property real windowHeight: content.Window.height > 0 ? content.Window.height : content.height
    clip: true

    IntroFx {
        id: fx
        elapsedMs: content.clock.elapsedMs
    }

    FloorGlow {
        objectName: "floorGlow"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 0.44 * content.windowHeight
        strength: content.clock.floorStrength
    }

    Item {
        id: room
        anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 26; bottomMargin: 46 }

        Column {
            id: column
            objectName: "introColumn"
            readonly property real fit: Math.min(1, room.width / Math.max(1, width), room.height / Math.max(1, height))
            x: (room.width - width) / 2
            y: (room.height - height) / 2
            scale: fit
            transformOrigin: Item.Center

            Text {
                objectName: "headline"
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.StyledText
                text: fx.headlineText
                color: fx.headlineColor
                font.family: "Poppins"
                font.pixelSize: 20
                font.weight: Font.Bold
                font.letterSpacing: -0.1
                lineHeight: 1.3
                opacity: fx.headlineOpacity
                transform: Translate { y: fx.headlineY }
            }
            Item { width: 1; height: 28 }
            SealStack {
                id: sealStack
                objectName: "sealStack"
                anchors.horizontalCenter: parent.horizontalCenter
                side: Math.min(0.64 * content.width, 248)
                clock: content.clock
                intro: true
            }
            Item { width: 1; height: 34 }
            Row {
                objectName: "ticker"
                anchors.horizontalCenter: parent.horizontalCenter
                height: 24
                spacing: 10
                opacity: fx.tickerOpacity
                transform: Translate { y: fx.tickerY }
                Repeater {
                    model: 5
                    Item {
                        id: cell
                        readonly property bool isName: index % 2 === 0
                        readonly property var nameFx: isName ? fx.names[index / 2] : null
                        readonly property var dotFx: isName ? null : fx.dots[(index - 1) / 2]
                        width: isName ? word.textWidth : 3
                        height: 24
                        SplashWord {
                            id: word
                            visible: cell.isName
                            text: cell.isName ? fx.tickerNames[index / 2] : ""
                            x: -pad
                            y: (24 - textHeight) / 2 - pad
                            width: textWidth + 2 * pad
                            height: textHeight + 2 * pad
                            sweepPos: cell.isName ? cell.nameFx.sweepPos : 0
                            glow: cell.isName ? cell.nameFx.glow : 0
                            scale: cell.isName ? cell.nameFx.scale : 1
                            opacity: cell.isName ? cell.nameFx.opacity : 0
                            transform: Translate { y: cell.isName ? cell.nameFx.y : 0 }
                        }
                        SplashDot {
                            visible: !cell.isName
                            x: 1.5 - 8; y: 12 - 8
                            width: 16; height: 16
                            color: cell.isName ? "white" : cell.dotFx.color
                            scale: cell.isName ? 1 : cell.dotFx.scale
                            opacity: cell.isName ? 0 : cell.dotFx.opacity
                            transform: Translate { y: cell.isName ? 0 : cell.dotFx.y }
                        }
                    }
                }
            }
            Item { width: 1; height: Math.max(26, Math.min(0.056 * content.windowHeight, 62)) }
            Item {
                id: pill
                objectName: "founderCredit"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 5 + 34 + 10 + founderName.implicitWidth + 15
                height: 44
                opacity: fx.creditOpacity
                // Opens from its left end; the shown part keeps round ends.
                Item {
                    width: pill.width * fx.creditReveal
                    height: pill.height
                    clip: true
                    Rectangle {
                        width: parent.width
                        height: pill.height
                        radius: height / 2
                        border.width: 1
                        border.color: fx.pillBorder
                        gradient: Gradient {
                            GradientStop { position: 0; color: fx.pillTop }
                            GradientStop { position: 1; color: fx.pillBottom }
                        }
                    }
                    Row {
                        x: 5; y: 5
                        spacing: 10
                        SplashMedallion {
                            width: 34; height: 34
                            scale: fx.medallionScale
                            opacity: fx.medallionOpacity
                        }
                        Text {
                            id: founderName
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.StyledText
                            text: fx.founderText
                            color: fx.founderNameColor
                            font.family: "Poppins"
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            font.letterSpacing: 0.125
                            opacity: fx.nameOpacity
                            transform: Translate { x: fx.nameX }
                        }
                    }
                }
            }
            Item { width: 1; height: 14 }
            Text {
                objectName: "motto"
                anchors.horizontalCenter: parent.horizontalCenter
                horizontalAlignment: Text.AlignHCenter
                text: fx.motto
                color: fx.mottoColor
                font.family: "Mukta"
                font.pixelSize: 13
                lineHeight: 1.62
                opacity: fx.mottoOpacity
            }
            Item { width: 1; height: 20 }
            Rectangle {
                objectName: "loader"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 80; height: 2; radius: 2
                color: fx.loaderTrack
                clip: true
                Rectangle {
                    width: 80; height: 2; radius: 2
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: fx.loaderLeft }
                        GradientStop { position: 1; color: fx.loaderRight }
                    }
                    transform: Scale { xScale: fx.loaderFill }
                }
            }
        }
    }

    SplashCompanyLine {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 16; rightMargin: 16; bottomMargin: 16 }
        light: fx.light
    }
}
