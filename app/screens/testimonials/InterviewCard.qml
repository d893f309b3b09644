import QtQuick
import QtQuick.Templates as T
import Zolvani

// An interview in the grid: the photo under a shade, a play button, the
// length, the name and the rank or post with the year and exam.
T.AbstractButton {
    id: card
    property var story: ({})
    signal tap()
    focusPolicy: Qt.TabFocus
    implicitHeight: width * 3 / 4
    Accessible.role: Accessible.Button
    Accessible.name: story.interviewLabel || ""
    TapKeys.onTapped: clicked()
    onClicked: tap()
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }

    contentItem: Rectangle {
        radius: 14
        color: "#16140F"
        clip: true
        StoryPhoto {
            anchors.fill: parent
            story: card.story
            seed: card.story.index || 0
            fallbackWidth: 400
            scale: hover.hovered ? 1.06 : 1
            Behavior on scale { NumberAnimation { duration: AppTheme.reduceMotion ? 0 : 220; easing.type: Easing.OutCubic } }
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.height * 0.65
            gradient: Gradient {
                GradientStop { position: 0; color: "#0D000000" }
                GradientStop { position: 1; color: "#C7000000" }
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: parent.height * 0.42 - height / 2
            width: 34; height: 34; radius: 17
            color: "white"
            Text { anchors.centerIn: parent; text: "play_arrow"; font.family: "Material Icons Round"; font.pixelSize: 22; color: "#16140F" }
        }
        Rectangle {
            objectName: "interviewLengthChip"
            anchors { right: parent.right; top: parent.top; margins: 8 }
            width: lengthText.implicitWidth + 12; height: lengthText.implicitHeight + 4; radius: 8
            color: "#99000000"
            Text {
                id: lengthText
                anchors.centerIn: parent
                text: card.story.interviewLength || ""
                textFormat: Text.PlainText
                color: "white"
                font.family: "Poppins"; font.pixelSize: 10.5 * AppTheme.textScale; font.weight: Font.DemiBold
            }
        }
        Column {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 10; rightMargin: 10; bottomMargin: 8 }
            Text {
                width: parent.width
                text: card.story.name || ""
                textFormat: Text.PlainText
                Accessible.ignored: true
                color: "white"
                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Bold
                elide: Text.ElideRight
            }
            Row {
                width: parent.width
                Text {
                    width: Math.min(implicitWidth, parent.width)
                    text: (card.story.badge || "") + (card.story.badgeSeparator || "")
                    textFormat: Text.PlainText
                    Accessible.ignored: true
                    color: "#FFD400"
                    font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.ExtraBold
                    elide: Text.ElideRight
                }
                Text {
                    width: Math.max(0, parent.width - parent.children[0].width)
                    text: card.story.meta || ""
                    textFormat: Text.PlainText
                    Accessible.ignored: true
                    color: "#D9FFFFFF"
                    font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale
                    elide: Text.ElideRight
                }
            }
        }
    }
    ZvFocusRing { cornerRadius: 14 }
}
