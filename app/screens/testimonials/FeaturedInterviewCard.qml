import QtQuick
import QtQuick.Templates as T
import Zolvani

// The first interview on a narrow screen in the interviews mode.
T.AbstractButton {
    id: card
    property var story: ({})
    signal tap()
    focusPolicy: Qt.TabFocus
    implicitHeight: width / 1.85
    Accessible.role: Accessible.Button
    Accessible.name: story.featuredInterviewLabel || ""
    TapKeys.onTapped: clicked()
    onClicked: tap()
    contentItem: Rectangle {
        radius: 18
        color: "#2A0708"
        clip: true
        ZvInterviewThumb {
            objectName: "featuredInterviewThumb"
            anchors.fill: parent
            name: card.story.name || ""; result: card.story.thumbResult || ""; post: card.story.post || ""
            examLine: card.story.examLine || ""; portraitUrl: card.story.photo || ""
            thumbnailUrl: card.story.thumbnailUrl || ""
            badge: card.story.featuredInterviewCaption || ""; aspectRatio: 1.85
        }
    }
    ZvFocusRing { cornerRadius: 18 }
}
