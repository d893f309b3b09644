import QtQuick
import QtQuick.Templates as T
import Zolvani

// The thumbnail of one felicitation event: its banner image, or a stage
// banner painted from the year and city, with an optional play key and
// caption chip. One image to assistive technology.
Item {
    id: thumb
    property int year
    property string city
    property string imageUrl
    property string caption
    // Shows the play key; `play` is then reported.
    property bool hasPlay: false
    signal play()

    readonly property bool hasImage: imageUrl.trim() !== ""
    readonly property string accessibleLabel: ZvMentorKit.festoraLabel(year, city, caption)

    implicitWidth: 320
    implicitHeight: width * 9 / 16
    clip: true
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibleLabel

    Loader {
        anchors.fill: parent
        active: thumb.hasImage
        sourceComponent: ExtendedNetworkImage {
            objectName: "zvFestoraImage"
            url: thumb.imageUrl.trim()
            fit: CachedNetworkImage.Cover
            decodeWidth: Math.max(1, thumb.width)
            loadingComponent: Component { ZvStageBackdrop { objectName: "zvFestoraLoading" } }
            errorComponent: generated
        }
    }
    Loader {
        anchors.fill: parent
        active: !thumb.hasImage
        sourceComponent: generated
    }

    Component {
        id: generated
        DesignCanvas {
            objectName: "zvFestoraGenerated"
            ZvStageBackdrop {
                anchors.fill: parent
                textureSize: Qt.size(Math.max(1, Math.ceil(width * parent.zoom)), Math.max(1, Math.ceil(height * parent.zoom)))
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 40
                width: 300
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "ZOLVANI PRESENTS"
                    font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.ExtraBold; font.letterSpacing: 2.2
                    lineHeight: 1.0
                    color: "#FFD400"
                }
                Item { width: 1; height: 4 }
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: title.implicitWidth; height: title.implicitHeight
                    // The title's shadow: black at 40 %, 2 units down.
                    Text {
                        y: 2
                        text: title.text; font: title.font; lineHeight: title.lineHeight
                        color: Qt.rgba(0, 0, 0, 0.4)
                    }
                    Text {
                        id: title
                        objectName: "zvFestoraTitle"
                        text: "SELECTION FESTORA"
                        font.family: "Anton"; font.pixelSize: 24; font.letterSpacing: 1.0
                        lineHeight: 1.05
                        color: "white"
                    }
                }
                Item { width: 1; height: 8 }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, pillText.implicitWidth + 20)
                    height: pillText.implicitHeight + 6
                    radius: height / 2
                    color: "#FFD400"
                    Text {
                        id: pillText
                        objectName: "zvFestoraPill"
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 20
                        horizontalAlignment: Text.AlignHCenter
                        text: ZvMentorKit.festoraPill(thumb.year, thumb.city)
                        textFormat: Text.PlainText
                        maximumLineCount: 1; elide: Text.ElideRight
                        font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.ExtraBold; font.letterSpacing: 0.8
                        lineHeight: 1.2
                        color: "#16140F"
                    }
                }
            }
        }
    }

    DesignCanvas {
        anchors.fill: parent
        T.AbstractButton {
            id: playKey
            objectName: "zvFestoraPlay"
            visible: thumb.hasPlay
            x: 10; y: 180 - 10 - height
            width: 34; height: 34
            focusPolicy: Qt.TabFocus
            // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
            TapKeys.onTapped: clicked()
            Accessible.ignored: true
            onClicked: thumb.play()
            background: Rectangle {
                radius: 17
                color: Qt.rgba(1, 1, 1, playKey.pressed ? 0.75 : 0.9)
            }
            contentItem: Text {
                text: "play_arrow"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: "Material Icons Round"; font.pixelSize: 20
                color: "#16140F"
            }
            ZvFocusRing { cornerRadius: 17 }
        }
        Rectangle {
            objectName: "zvFestoraCaption"
            visible: thumb.caption !== ""
            x: 320 - 10 - width; y: 180 - 10 - height
            width: Math.min(300, captionText.implicitWidth + 16)
            height: captionText.implicitHeight + 6
            radius: 8
            color: Qt.rgba(0, 0, 0, 0.6)
            Text {
                id: captionText
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 16
                text: thumb.caption
                textFormat: Text.PlainText
                maximumLineCount: 1; elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold
                lineHeight: 1.2
                color: "white"
                Accessible.ignored: true
            }
        }
    }

    // Lays its children out on the 320 x 180 design canvas, scaled as a
    // whole to cover the box, centred and clipped; text does not follow the
    // user's text scale here.
    component DesignCanvas: Item {
        id: canvasBox
        default property alias content: design.data
        readonly property real zoom: Math.max(width / 320, height / 180)
        clip: true
        Item {
            id: design
            width: 320; height: 180
            anchors.centerIn: parent
            scale: canvasBox.zoom
            readonly property real zoom: canvasBox.zoom
        }
    }
}
