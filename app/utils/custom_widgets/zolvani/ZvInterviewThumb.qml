import QtQuick
import Zolvani

// The thumbnail of a topper's interview video: the video's own thumbnail,
// or an artwork made from the topper's name, result, post and exam with the
// portrait or an initials disc. The artwork is laid out on a 740 x 400
// canvas and scaled as a whole to cover the box.
Item {
    id: thumb
    property string name
    property string result
    property string post
    property string examLine
    property string portraitUrl
    property string thumbnailUrl
    property string badge
    // Width over height.
    property real aspectRatio: 1.85

    readonly property bool hasThumbnail: thumbnailUrl !== ""

    implicitWidth: 370
    implicitHeight: width / Math.max(0.01, aspectRatio)
    clip: true

    Loader {
        anchors.fill: parent
        active: thumb.hasThumbnail
        sourceComponent: Rectangle {
            objectName: "zvInterviewVideoThumb"
            color: "#2A0708"
            ExtendedNetworkImage { anchors.fill: parent; url: thumb.thumbnailUrl; fit: CachedNetworkImage.Cover }
        }
    }

    Loader {
        anchors.fill: parent
        active: !thumb.hasThumbnail
        sourceComponent: Item {
            objectName: "zvInterviewArtwork"
            clip: true
            Item {
                id: art
                readonly property real w: 740
                readonly property real zoom: Math.max(parent.width / 740, parent.height / 400)
                width: 740; height: 400
                anchors.centerIn: parent
                scale: zoom

                ZvInterviewBackdrop {
                    anchors.fill: parent
                    textureSize: Qt.size(Math.max(1, Math.ceil(width * art.zoom)), Math.max(1, Math.ceil(height * art.zoom)))
                }

                // The portrait panel, fading out at its foot.
                Item {
                    objectName: "zvInterviewPanel"
                    x: 0.09 * art.w
                    y: 400 - 370
                    width: 0.34 * art.w
                    height: 370
                    readonly property bool hasPortrait: thumb.portraitUrl !== ""
                    Loader {
                        anchors.fill: parent
                        active: parent.hasPortrait
                        sourceComponent: ExtendedNetworkImage {
                            id: portrait
                            url: thumb.portraitUrl
                            decodeWidth: 160; decodeHeight: 235
                            errorComponent: initialsComponent
                            completedComponent: Component {
                                ZvShapedPicture {
                                    objectName: "zvInterviewPortrait"
                                    source: portrait.picture
                                    radius: 0.03 * art.w
                                    topCornersOnly: true
                                    opaqueTo: 0.78
                                    textureSize: Qt.size(Math.max(1, Math.ceil(width * art.zoom)), Math.max(1, Math.ceil(height * art.zoom)))
                                }
                            }
                        }
                    }
                    Loader {
                        anchors.fill: parent
                        active: !parent.hasPortrait
                        sourceComponent: initialsComponent
                    }
                }

                // The brand disc.
                Rectangle {
                    x: 0.026 * art.w; y: 0.026 * art.w
                    width: 0.07 * art.w; height: width; radius: width / 2
                    color: "#FFD400"
                    Text {
                        anchors.centerIn: parent
                        text: "ZV"
                        font.family: "Poppins"; font.pixelSize: 0.03 * art.w; font.weight: Font.Black
                        color: "#16140F"
                    }
                }

                // The text column, every line right-aligned.
                Column {
                    id: column
                    x: 740 - 0.03 * art.w - width
                    y: 0.04 * art.w
                    width: 0.47 * art.w
                    Rectangle {
                        objectName: "zvInterviewName"
                        anchors.right: parent.right
                        width: Math.min(column.width, nameText.implicitWidth + 0.04 * art.w)
                        height: nameText.implicitHeight + 0.012 * art.w
                        radius: 0.01 * art.w
                        color: "white"
                        Text {
                            id: nameText
                            x: 0.02 * art.w
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 0.04 * art.w
                            text: thumb.name.toUpperCase()
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignRight
                            maximumLineCount: 1; elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 0.036 * art.w; font.weight: Font.ExtraBold
                            font.letterSpacing: 0.03 * 0.036 * art.w
                            color: "#16140F"
                        }
                    }
                    Item { width: 1; height: 0.01 * art.w }
                    Text {
                        objectName: "zvInterviewResult"
                        width: column.width
                        height: 0.12 * art.w * 1.02 + 12
                        text: thumb.result
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignRight
                        verticalAlignment: Text.AlignVCenter
                        maximumLineCount: 1
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        // Anton has one weight; its regular face is the heavy display cut.
                        font.family: "Anton"; font.pixelSize: 0.12 * art.w
                        lineHeight: 1.02
                        color: "white"
                    }
                    Text {
                        objectName: "zvInterviewPost"
                        visible: ZvMentorKit.hasText(thumb.post)
                        width: column.width
                        text: ZvMentorKit.upperLine(thumb.post)
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignRight
                        maximumLineCount: 1; elide: Text.ElideRight
                        font.family: "Poppins"; font.pixelSize: 0.025 * art.w; font.weight: Font.Bold
                        font.letterSpacing: 0.03 * 0.025 * art.w
                        color: "white"
                    }
                    Item { width: 1; height: 0.01 * art.w; visible: examStrip.visible }
                    Rectangle {
                        id: examStrip
                        objectName: "zvInterviewExam"
                        visible: ZvMentorKit.hasText(thumb.examLine)
                        anchors.right: parent.right
                        width: Math.min(column.width, examText.implicitWidth + 0.04 * art.w)
                        height: examText.implicitHeight + 0.01 * art.w
                        color: "#C2272D"
                        Text {
                            id: examText
                            x: 0.02 * art.w
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 0.04 * art.w
                            text: ZvMentorKit.upperLine(thumb.examLine)
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignRight
                            maximumLineCount: 1; elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 0.036 * art.w; font.weight: Font.ExtraBold
                            color: "white"
                        }
                    }
                    Item { width: 1; height: 0.014 * art.w }
                    Rectangle {
                        objectName: "zvInterviewFull"
                        anchors.right: parent.right
                        width: fullText.implicitWidth + 0.036 * art.w
                        height: fullText.implicitHeight + 0.006 * art.w
                        color: Qt.rgba(0, 0, 0, 0.35)
                        border.width: 0.0045 * art.w
                        border.color: "#FFD400"
                        Text {
                            id: fullText
                            anchors.centerIn: parent
                            text: "Full Interview"
                            font.family: "Poppins"; font.pixelSize: 0.05 * art.w; font.weight: Font.Black; font.italic: true
                            lineHeight: 1.15
                            color: "#FFD400"
                        }
                    }
                }

                Component {
                    id: initialsComponent
                    Item {
                        Rectangle {
                            objectName: "zvInterviewInitials"
                            readonly property string initials: ZvKit.initials(thumb.name)
                            width: 0.24 * art.w; height: width; radius: width / 2
                            x: (parent.width - width) / 2
                            y: (parent.height - height) * (1 - 0.3) / 2
                            color: ZvKit.avatarColor(0)
                            border.width: 0.008 * art.w
                            border.color: "#FFD400"
                            Text {
                                anchors.centerIn: parent
                                visible: parent.initials !== ""
                                text: parent.initials
                                font.family: "Poppins"; font.pixelSize: 0.09 * art.w; font.weight: Font.ExtraBold
                                color: "white"
                            }
                            Text {
                                objectName: "zvInterviewPerson"
                                anchors.centerIn: parent
                                visible: parent.initials === ""
                                text: "person"
                                font.family: "Material Icons Round"; font.pixelSize: 0.12 * art.w
                                color: "white"
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "zvInterviewBadge"
        visible: thumb.badge !== ""
        x: 6
        y: thumb.height - height - 6
        width: badgeText.implicitWidth + 12
        height: badgeText.implicitHeight + 4
        radius: 7
        color: "#16140F"
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: thumb.badge
            textFormat: Text.PlainText
            font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.Bold
            color: "white"
        }
    }
}
