import QtQuick
import QtQuick.Templates as T
import Zolvani

// A story in the grid: the photo with its rank and play badge, the name,
// the exam and year, and the post.
T.AbstractButton {
    id: tile
    property var story: ({})
    readonly property color gold: AppColors.dark ? "#FFD400" : "#8A6420"
    signal tap()
    focusPolicy: Qt.TabFocus
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.Button
    Accessible.name: story.tileLabel || ""
    TapKeys.onTapped: clicked()
    onClicked: tap()
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }

    contentItem: Column {
        id: column
        spacing: 6
        Item {
            width: tile.width
            height: width / 0.8
            Rectangle {
                id: frame
                anchors.fill: parent
                radius: 14
                color: AppColors.containerColor
                clip: true
                StoryPhoto {
                    anchors.fill: parent
                    story: tile.story
                    seed: tile.story.index || 0
                    fallbackWidth: 300
                    scale: hover.hovered ? 1.06 : 1
                    Behavior on scale { NumberAnimation { duration: AppTheme.reduceMotion ? 0 : 220; easing.type: Easing.OutCubic } }
                }
                Rectangle {
                    visible: tile.story.hasPhoto === true
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: parent.height * 0.38
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: "#47000000" }
                    }
                }
                RankTag {
                    objectName: "tileRankTag"
                    visible: text !== ""
                    text: tile.story.airTag || ""
                    size: 11.5
                    anchors { left: parent.left; bottom: parent.bottom; margins: 6 }
                }
                Rectangle {
                    objectName: "tilePlayBadge"
                    visible: tile.story.hasInterview === true
                    anchors { right: parent.right; top: parent.top; margins: 6 }
                    width: 20; height: 20; radius: 10
                    color: "#73000000"
                    Text { anchors.centerIn: parent; text: "play_arrow"; font.family: "Material Icons Round"; font.pixelSize: 14; color: "white" }
                }
            }
        }
        Text {
            width: tile.width
            text: tile.story.name || ""
            textFormat: Text.PlainText
            Accessible.ignored: true
            color: AppColors.textPrimary
            font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.DemiBold
            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
        }
        Row {
            objectName: "tileExamLine"
            visible: (tile.story.examText || "") !== "" || (tile.story.yearText || "") !== ""
            width: tile.width
            Text {
                id: exam
                width: Math.min(implicitWidth, tile.width - yearLine.implicitWidth)
                text: tile.story.examText || ""
                textFormat: Text.PlainText
                Accessible.ignored: true
                elide: Text.ElideRight
                color: AppColors.textTertiary
                font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.Bold
            }
            Text {
                id: yearLine
                text: (tile.story.examYearSeparator || "") + (tile.story.yearText || "")
                textFormat: Text.PlainText
                Accessible.ignored: true
                color: AppColors.textTertiary
                font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale
            }
        }
        Text {
            visible: text !== ""
            width: tile.width
            text: tile.story.post || ""
            textFormat: Text.PlainText
            Accessible.ignored: true
            color: tile.gold
            font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.DemiBold
            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
        }
    }
    ZvFocusRing { cornerRadius: 14 }
}
