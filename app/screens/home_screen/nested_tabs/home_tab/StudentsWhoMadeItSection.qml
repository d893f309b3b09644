import QtQuick
import QtQuick.Templates as T
import Zolvani

// "Students who made it": the success stories fanned out around a front
// card, turning by themselves while on screen; the arrow keys turn them,
// Tab reaches the cards. The error with "Try again" when they failed to load;
// nothing at all without stories.
Column {
    id: root
    objectName: "studentsWhoMadeIt"
    readonly property color accent: AppColors.dark ? "#E8A500" : "#B07D1A"
    readonly property color tint: AppColors.dark ? "#14E8A500" : "#17B07D1A"
    readonly property bool failed: stories.error !== ""
    visible: stories.count > 0 || failed
    height: visible ? implicitHeight : 0

    MadeItCarouselState { id: stories; width: root.width }

    Item {
        width: root.width
        height: 18 + heading.height + 8
        Row {
            id: heading
            x: 16; y: 18
            width: parent.width - 16 - 12
            spacing: 8
            Text {
                id: title
                width: heading.width - festora.width - share.width - 2 * heading.spacing + 4
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.StyledText
                text: "Students who <font color=\"" + root.accent + "\">made it</font>"
                font.family: "Poppins"; font.pixelSize: 17; font.bold: true
                fontSizeMode: Text.HorizontalFit; minimumPixelSize: 10
                elide: Text.ElideRight
                color: AppColors.textPrimary
                Accessible.role: Accessible.Heading
                Accessible.name: "Students who made it"
            }
            ZvOutlinedPill {
                id: festora
                objectName: "storiesFestora"
                anchors.verticalCenter: parent.verticalCenter
                label: "Festora"
                glyph: "emoji_events"
                compact: true
                iconColor: "#E8A500"
                onTap: stories.openFestora()
            }
            ZvPlusButton {
                id: share
                objectName: "storiesShare"
                anchors.verticalCenter: parent.verticalCenter
                label: "Share your success story"
                // The sheet may answer after the section went (the student signed out).
                onTap: StorySheets.showShareStorySheet(root, function(submitted) { if (stories) stories.shareFinished(submitted) })
            }
        }
    }

    ZvLoadError {
        objectName: "storiesError"
        visible: root.failed
        width: root.width
        height: visible ? implicitHeight : 0
        error: stories.error
        onRetry: stories.retry()
    }

    FocusScope {
        id: stage
        objectName: "storiesStage"
        visible: !root.failed
        width: root.width
        height: visible ? stories.stageHeight : 0
        clip: true
        activeFocusOnTab: true
        Keys.onLeftPressed: stories.go(stories.currentIndex - 1)
        Keys.onRightPressed: stories.go(stories.currentIndex + 1)
        TapKeys.onTapped: stories.tapCard(stories.currentIndex)
        Accessible.role: Accessible.List
        Accessible.name: "Success stories"

        OnScreenTickerMode { id: ticker; objectName: "storiesTicker"; anchors.fill: parent }
        Binding { target: stories; property: "tickersEnabled"; value: ticker.tickersEnabled }

        // Horizontal drags turn the row; taps still reach the cards.
        DragHandler {
            id: drag
            target: null
            yAxis.enabled: false
            property real velocity: 0
            onCentroidChanged: if (active) velocity = centroid.velocity.x
            onActiveChanged: active ? stories.beginDrag() : stories.endDrag(velocity)
            onCanceled: stories.cancelDrag()
        }

        // Only the stories near the front have cards.
        Repeater {
            model: stories.stage
            delegate: Item {
                id: card
                required property var story
                required property int storyIndex
                required property var place
                readonly property bool front: place.front === true
                objectName: "storyCard" + storyIndex
                enabled: !place.far
                z: place.z
                x: (stage.width - stories.cardWidth) / 2 + place.shift
                y: stage.height - 16 - height
                width: stories.cardWidth
                height: stories.photoHeight + 8 + caption.height
                opacity: place.opacity
                scale: place.scale
                transformOrigin: Item.Bottom
                Behavior on x { enabled: !AppTheme.reduceMotion; NumberAnimation { duration: 700; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.22, 0.7, 0.2, 1.0, 1.0, 1.0] } }
                Behavior on scale { enabled: !AppTheme.reduceMotion; NumberAnimation { duration: 700; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.22, 0.7, 0.2, 1.0, 1.0, 1.0] } }
                Behavior on opacity { enabled: !AppTheme.reduceMotion; NumberAnimation { duration: 700; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.22, 0.7, 0.2, 1.0, 1.0, 1.0] } }

                // The rank behind the front card's photo.
                Text {
                    visible: card.story.rankLabel !== ""
                    x: (card.width - width) / 2
                    y: stories.rankTop
                    width: stage.width - 32
                    height: stories.rankSize
                    text: card.story.rankLabel
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignBottom
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    lineHeight: 1
                    font.family: "Poppins"; font.pixelSize: stories.rankSize; font.weight: Font.ExtraBold
                    font.letterSpacing: -0.04 * stories.rankSize
                    color: root.tint
                    opacity: card.front ? 1 : 0
                    Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 500 } }
                    Accessible.ignored: true
                }
                T.AbstractButton {
                    id: photoButton
                    objectName: "storyPhoto" + card.storyIndex
                    x: (card.width - width) / 2
                    width: stories.photoWidth
                    height: stories.photoHeight
                    // Tab reaches the front photo; Left and Right on the
                    // stage bring the others to the front, so no stop of
                    // Tab lies on a card turned out of sight.
                    focusPolicy: card.front ? Qt.TabFocus : Qt.NoFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: card.front ? card.story.frontLabel : card.story.sideLabel
                    TapKeys.onTapped: clicked()
                    onClicked: stories.tapCard(card.storyIndex)
                    background: Rectangle {
                        radius: 22
                        color: AppColors.containerColor
                        border.width: card.front ? 3 : 0
                        border.color: "#E8A500"
                        Behavior on border.width { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 500 } }
                        Item {
                            anchors { fill: parent; margins: card.front ? 3 : 0 }
                            clip: true
                            CachedNetworkImage {
                                anchors.fill: parent
                                visible: card.story.photo !== ""
                                url: card.story.photo
                                fit: CachedNetworkImage.Cover
                                boxWidth: width; boxHeight: height
                                decodeWidth: stories.photoWidth
                            }
                            Image {
                                anchors.fill: parent
                                visible: card.story.photo === ""
                                source: "qrc:/assets/icons/ic_student.png"
                                fillMode: Image.PreserveAspectCrop
                            }
                        }
                    }
                    ZvFocusRing { cornerRadius: 22 }
                }
                // The interview's play button, live only on the front card.
                T.AbstractButton {
                    objectName: "storyPlay" + card.storyIndex
                    visible: card.story.hasInterview
                    x: photoButton.x + photoButton.width - 10 - width
                    y: photoButton.height - 10 - height
                    width: 34; height: 34
                    focusPolicy: card.front ? Qt.TabFocus : Qt.NoFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: "Play interview"
                    TapKeys.onTapped: clicked()
                    onClicked: stories.playInterview(card.storyIndex)
                    background: Rectangle {
                        radius: 17
                        color: "#E5484D"
                        border.width: 3
                        border.color: AppColors.surface
                        Text { anchors.centerIn: parent; text: "play_arrow"; font.family: "Material Icons Round"; font.pixelSize: 18; color: "white" }
                    }
                    ZvFocusRing { cornerRadius: 17 }
                }
                Rectangle {
                    id: caption
                    y: stories.photoHeight + 8
                    width: card.width
                    height: lines.height + 20
                    radius: 14
                    color: card.front && AppColors.dark ? Qt.tint(AppColors.containerColor, "#12E8A500") : AppColors.containerColor
                    border.width: 1.5
                    border.color: card.front ? "#E8A500" : (AppColors.dark ? "#1FFFFFFF" : "#1F16140F")
                    Column {
                        id: lines
                        x: 12; y: 10
                        width: parent.width - 24
                        spacing: 2
                        // The service's texts show as typed, never as markup.
                        Text {
                            width: parent.width
                            text: card.story.infoLine
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
                            color: root.accent
                        }
                        Text {
                            width: parent.width
                            text: card.story.name
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            fontSizeMode: Text.HorizontalFit; minimumPixelSize: 9
                            font.family: "Poppins"; font.pixelSize: 17; font.bold: true
                            color: AppColors.textPrimary
                        }
                        Text {
                            width: parent.width
                            visible: card.story.post !== ""
                            text: card.story.post
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 13
                            color: AppColors.textSecondary
                        }
                    }
                }
            }
        }
        ZvFocusRing { control: stage; cornerRadius: 16; visible: stage.activeFocus }
    }

    Item {
        visible: !root.failed
        width: root.width
        height: visible ? 16 + 48 : 0
        T.AbstractButton {
            objectName: "storiesSeeAll"
            x: 16; y: 16
            width: parent.width - 32
            height: 48
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: "See all success stories"
            TapKeys.onTapped: clicked()
            onClicked: stories.openAll()
            background: Rectangle {
                radius: 16
                color: AppColors.containerColor
                border.width: 1
                border.color: AppColors.dark ? "#1FFFFFFF" : "#1F16140F"
            }
            contentItem: Row {
                spacing: 4
                Item { width: (parent.width - seeAll.implicitWidth - chevron.implicitWidth - 4) / 2; height: 1 }
                Text { id: seeAll; anchors.verticalCenter: parent.verticalCenter; text: "See all success stories"; font.family: "Poppins"; font.pixelSize: 14; font.bold: true; color: AppColors.textPrimary }
                Text { id: chevron; anchors.verticalCenter: parent.verticalCenter; text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textPrimary }
            }
            ZvFocusRing { cornerRadius: 16 }
        }
    }
}
