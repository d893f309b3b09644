import QtQuick
import QtQuick.Templates as T
import QtQuick.Window
import Zolvani

// One channel message: sender, the content of its kind, link preview,
// reactions and the status line, with the share button beside it. Colours:
// brand blue for the student's own, the chat tokens for the channel's.
// Everything printed comes worked out from C++ (ChatMessageListModel).
Item {
    id: bubble
    property var message: ({})
    property bool animate: false
    property bool showShare: true
    property string senderName: message.senderName || ""
    signal react(string emoji)
    signal share()
    signal menuRequested()

    readonly property bool mine: message.isMe === true
    readonly property color accent: mine ? "white" : (AppColors.dark ? "#60A5FA" : "#0066EB")
    readonly property color bodyColor: mine ? "white" : AppColors.chatTextPrimary
    readonly property color secondaryColor: mine ? Qt.rgba(1, 1, 1, 0.7) : AppColors.chatTextSecondary
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property real leftMargin: mine ? 48 : 10
    readonly property real rightMargin: mine ? 10 : (showShare ? 6 : 38)
    readonly property real shareRoom: showShare ? 38 : 0

    implicitHeight: card.height + 6
    // Reached by Tab; the menu key opens the message's menu, as a right-click does.
    activeFocusOnTab: true
    Keys.onMenuPressed: bubble.menuRequested()
    Accessible.role: Accessible.ListItem
    objectName: "messageBubble"

    Rectangle {
        id: card
        objectName: "bubbleCard"
        readonly property real room: bubble.width - bubble.leftMargin - bubble.rightMargin - bubble.shareRoom
        width: Math.min(room, bubble.windowWidth * 0.95, 560)
        height: content.height
        x: bubble.mine ? bubble.width - bubble.rightMargin - bubble.shareRoom - width : bubble.leftMargin
        y: 3
        radius: 16
        clip: true
        color: bubble.mine ? "#0066EB" : AppColors.incoming
        border.width: bubble.mine ? 0 : 0.6
        border.color: AppColors.incomingBorder
        Column {
            id: content
            width: card.width
            Item { width: 1; height: bubble.senderName !== "" ? 9 : (bubble.message.type === "image" ? 0 : (bubble.message.type === "file" ? 12 : 10)) }
            Text {
                visible: bubble.senderName !== ""
                x: 12; width: parent.width - 24
                text: bubble.senderName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 14; font.weight: Font.Bold
                color: bubble.mine ? "white" : (AppColors.dark ? "#60A5FA" : "#0066EB")
                bottomPadding: bubble.message.type === "image" ? 7 : 3
            }
            Loader {
                id: body
                width: parent.width
                sourceComponent: bubble.message.type === "image" ? imageContent
                               : bubble.message.type === "file" ? fileContent
                               : bubble.message.type === "audio" ? voiceContent : textContent
            }
            ReactionChips {
                visible: (bubble.message.reactions || []).length > 0
                x: 12; width: parent.width - 24
                topPadding: 2
                reactions: bubble.message.reactions || []
                onReact: (emoji) => bubble.react(emoji)
            }
            Item {
                width: parent.width; height: status.height + 12
                Row {
                    id: status
                    objectName: "statusLine"
                    anchors.right: parent.right; anchors.rightMargin: 12; y: 4
                    spacing: 4
                    Text { visible: bubble.message.isPinned === true; text: "📌"; font.pixelSize: 10; opacity: 0.8 }
                    Text { visible: bubble.message.isEdited === true; text: "edited"; font.italic: true; font.pixelSize: 11; color: bubble.secondaryColor; opacity: 0.8 }
                    Text {
                        objectName: "viewCount"
                        visible: (bubble.message.viewCount || 0) > 0
                        text: "👁 " + bubble.message.viewLabel
                        font.pixelSize: 11; color: bubble.secondaryColor; opacity: 0.8
                    }
                    Text { text: bubble.message.time || ""; font.pixelSize: 11; color: bubble.secondaryColor }
                    Text {
                        objectName: "deliveryMark"
                        visible: bubble.mine
                        text: bubble.message.status === "sending" ? "◌" : (bubble.message.status === "sent" ? "✓" : "✓✓")
                        font.pixelSize: 11
                        color: bubble.message.status === "read" ? "#93C5FD" : bubble.secondaryColor
                    }
                }
            }
        }
        Rectangle {
            anchors.fill: parent; anchors.margins: -3
            radius: 19; color: "transparent"
            border.width: 2; border.color: AppColors.accentBlue
            visible: bubble.activeFocus
        }
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: bubble.menuRequested()
        }
        TapHandler { onLongPressed: bubble.menuRequested() }
    }
    ShareMessageButton {
        visible: bubble.showShare
        x: card.x + card.width + 6
        y: card.y + card.height - height - 4
        onShare: bubble.share()
    }
    // Slides in from its own side once, the first time the list shows it;
    // under reduce-motion it is simply there.
    ParallelAnimation {
        id: entrance
        running: bubble.animate && !ThemeSettings.reduceMotion
        NumberAnimation { target: card; property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Easing.OutQuad }
        NumberAnimation {
            target: slide; property: "x"; duration: 250; easing.type: Easing.OutCubic
            from: (bubble.mine ? 1 : -1) * card.width / 2; to: 0
        }
    }
    transform: Translate { id: slide }

    Component {
        id: textContent
        Column {
            width: body.width
            LinkedText {
                x: 12; width: parent.width - 24
                runs: bubble.message.runs || []
                ownBubble: bubble.mine
                color: bubble.bodyColor
            }
            LinkPreviewCard {
                visible: bubble.message.linkPreview !== undefined
                x: 12; width: parent.width - 24
                previewData: bubble.message.linkPreview || ({})
                ownBubble: bubble.mine
            }
        }
    }
    Component {
        id: imageContent
        Column {
            width: body.width
            Rectangle {
                id: pictureButton
                objectName: "messageImageOpen"
                width: parent.width; height: 220
                color: AppColors.dark ? "#1E2433" : "#E2E8F0"
                // A message without a picture has nothing to open.
                enabled: (bubble.message.imageSource || "") !== ""
                activeFocusOnTab: enabled
                Accessible.role: Accessible.Button
                Accessible.name: "Open picture"
                TapKeys.onTapped: pictureViewer.show()
                // A handler, not a button: a long press and a right-click
                // still reach the bubble's menu.
                TapHandler { onTapped: pictureViewer.show() }
                ZvFocusRing { cornerRadius: 0 }
                Image {
                    id: picture
                    objectName: "messageImage"
                    anchors.fill: parent
                    source: bubble.message.imageSource || ""
                    fillMode: bubble.message.imageIsRemote ? Image.PreserveAspectCrop : Image.PreserveAspectFit
                    // Decoded at the box's size in device pixels: a picture of
                    // thousands of pixels a side would otherwise sit in memory
                    // whole for a 220 px box.
                    sourceSize: Qt.size(Math.max(1, Math.round(width * Screen.devicePixelRatio)),
                                        Math.max(1, Math.round(height * Screen.devicePixelRatio)))
                    asynchronous: true
                    clip: true
                }
                Text {
                    anchors.centerIn: parent
                    visible: picture.status === Image.Error || picture.source == ""
                    text: "🖼"; font.pixelSize: 48; color: bubble.secondaryColor
                }
            }
            LinkedText {
                visible: (bubble.message.caption || "") !== ""
                x: 12; width: parent.width - 24; topPadding: 10
                runs: bubble.message.runs || []
                ownBubble: bubble.mine
                color: AppColors.chatTextPrimary
            }
        }
    }
    Component {
        id: fileBadge
        Item {
            Rectangle {
                objectName: "fileBadge"
                anchors.centerIn: parent
                width: 44; height: 44; radius: 10
                color: Qt.alpha(bubble.accent, bubble.mine ? 0.25 : 0.15)
                Text {
                    anchors.centerIn: parent
                    text: bubble.message.fileBadge || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 11; font.bold: true; color: bubble.accent
                }
            }
        }
    }
    // The picture over the whole window, made when it is opened.
    Loader {
        id: pictureViewer
        active: false
        sourceComponent: SharedMediaViewer { onClosed: pictureViewer.active = false }
        function show() {
            active = true
            item.showOne({"filePath": bubble.message.imageSource, "text": bubble.message.caption || ""})
        }
    }
    Component {
        id: fileContent
        Column {
            width: body.width
            T.AbstractButton {
                id: fileRow
                objectName: "fileOpen"
                x: 12; width: parent.width - 24; height: 52
                enabled: (bubble.message.filePath || "") !== ""
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.Button
                Accessible.name: bubble.message.fileName
                function open() {
                    if (bubble.message.fileIsPdf) AppRouter.pushNamed("PdfViewRoute", {"pdfUrl": bubble.message.filePath, "allowDownload": true})
                    else BrandSettings.openURL(bubble.message.filePath)
                }
                TapKeys.onTapped: open()
                onClicked: open()
                contentItem: Row {
                    spacing: 12
                    // The thumbnail in a circle, its type badge while it
                    // loads and when it fails; without one a download arrow.
                    Item {
                        id: fileMark
                        objectName: "fileMark"
                        readonly property string thumbnail: bubble.message.thumbnailUrl || ""
                        width: 48; height: 48
                        anchors.verticalCenter: parent.verticalCenter
                        Rectangle {
                            objectName: "fileArrow"
                            visible: fileMark.thumbnail === ""
                            anchors.fill: parent
                            radius: 24
                            color: bubble.mine ? Qt.rgba(1, 1, 1, 0.22) : "#0066EB"
                            Text { anchors.centerIn: parent; text: "arrow_downward"; font.family: "Material Icons Round"; font.pixelSize: 24; color: "white" }
                        }
                        Loader {
                            anchors.fill: parent
                            active: fileMark.thumbnail !== ""
                            sourceComponent: ExtendedNetworkImage {
                                id: thumbnailPicture
                                url: fileMark.thumbnail
                                fit: CachedNetworkImage.Cover
                                boxWidth: 48; boxHeight: 48
                                decodeWidth: 48; decodeHeight: 48
                                loadingComponent: fileBadge
                                errorComponent: fileBadge
                                completedComponent: Component { ZvCirclePicture { picture: thumbnailPicture } }
                            }
                        }
                    }
                    Column {
                        width: fileRow.width - 60
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 3
                        Text {
                            width: parent.width
                            text: bubble.message.fileName || ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                            font.pixelSize: 15; font.bold: true; color: bubble.bodyColor
                        }
                        Row {
                            Text {
                                objectName: "fileSize"
                                // Read again when a size arrives.
                                text: ChannelFormat.sizesRevision >= 0 ? ChannelFormat.fileSizePrefix(bubble.message.filePath || "") : ""
                                font.pixelSize: 13; font.letterSpacing: 0.4; color: bubble.secondaryColor
                            }
                            Text {
                                text: "Open"
                                font.pixelSize: 13; font.weight: Font.DemiBold
                                color: bubble.mine ? "white" : "#0066EB"
                            }
                        }
                    }
                }
                ZvFocusRing { cornerRadius: 10 }
            }
            Text {
                visible: (bubble.message.fileCaption || "") !== ""
                x: 12; width: parent.width - 24; topPadding: 10
                text: bubble.message.fileCaption || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 15; color: bubble.bodyColor
            }
        }
    }
    Component {
        id: voiceContent
        Item {
            width: body.width
            implicitHeight: voice.implicitHeight
            VoiceMessageRow {
                id: voice
                x: 12; width: parent.width - 24
                audioId: bubble.message.id
                audioPath: bubble.message.filePath || ""
                trackTitle: bubble.message.voiceTitle || ""
                playerTint: bubble.accent
                titleColor: bubble.bodyColor
                timeLabelColor: bubble.secondaryColor
            }
        }
    }
}
