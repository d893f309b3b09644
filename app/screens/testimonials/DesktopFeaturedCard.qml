import QtQuick
import QtQuick.Templates as T
import Zolvani

// The first story on a wide screen: the media in three fifths, the name and
// result beside it.
T.AbstractButton {
    id: card
    property var story: ({})
    readonly property color gold: AppColors.dark ? "#FFD400" : "#8A6420"
    signal tap()
    focusPolicy: Qt.TabFocus
    implicitHeight: media.height
    Accessible.role: Accessible.Button
    Accessible.name: story.featuredLabel || ""
    TapKeys.onTapped: clicked()
    onClicked: tap()
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    background: Rectangle { radius: 16; color: AppColors.containerColor; border.width: 1; border.color: AppColors.borderLight }
    contentItem: Item {
        Item {
            id: media
            width: card.width * 3 / 5
            height: card.story.hasInterview ? width * 93 / 185 : width / 1.6
            clip: true
            Item {
                anchors.fill: parent
                scale: hover.hovered ? 1.06 : 1
                Behavior on scale { NumberAnimation { duration: AppTheme.reduceMotion ? 0 : 220; easing.type: Easing.OutCubic } }
                StoryPhoto {
                    visible: !card.story.hasInterview
                    anchors.fill: parent
                    story: card.story
                    fallbackWidth: 1000
                }
                Loader {
                    anchors.fill: parent
                    active: card.story.hasInterview === true
                    sourceComponent: ZvInterviewThumb {
                        name: card.story.name; result: card.story.thumbResult; post: card.story.post
                        examLine: card.story.examLine; portraitUrl: card.story.photo; thumbnailUrl: card.story.thumbnailUrl
                        badge: card.story.interviewCaption; aspectRatio: 185 / 93
                    }
                }
            }
        }
        StoryCardFoot {
            anchors { left: media.right; right: parent.right; verticalCenter: parent.verticalCenter }
            story: card.story; gold: card.gold; chevron: 34; nameSize: 22; lines: 2
        }
    }
    ZvFocusRing { cornerRadius: 16 }
}
