import QtQuick
import QtQuick.Templates as T
import Zolvani

// The first story on a narrow screen in the all-stories mode: its photo or
// interview, the name and the result with the post.
T.AbstractButton {
    id: card
    property var story: ({})
    readonly property color gold: AppColors.dark ? "#FFD400" : "#8A6420"
    signal tap()
    focusPolicy: Qt.TabFocus
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: story.featuredLabel || ""
    TapKeys.onTapped: clicked()
    onClicked: tap()
    background: Rectangle { radius: 16; color: AppColors.containerColor; border.width: 1; border.color: AppColors.borderLight }
    contentItem: Column {
        id: column
        Item {
            width: card.width
            height: card.story.hasInterview ? width * 93 / 185 : width / 1.6
            clip: true
            StoryPhoto {
                visible: !card.story.hasInterview
                anchors.fill: parent
                story: card.story
                fallbackWidth: 800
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
        StoryCardFoot { width: card.width; story: card.story; gold: card.gold; chevron: 28 }
    }
    ZvFocusRing { cornerRadius: 16 }
}
