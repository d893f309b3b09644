import QtQuick
import Zolvani

// One topic of the topic list: its picture, title and progress.
WorkoutPressScale {
    id: tile
    objectName: "topicTile"
    // {title, image, progress, cleared, started, percent, label}
    property var topic: ({})
    property var tone: ({ fill: "transparent", accent: AppColors.textPrimary })
    Accessible.name: topic.label || ""
    implicitHeight: body.implicitHeight + 8
    Column {
        id: body
        width: tile.width
        y: 4
        spacing: 6
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 56; height: 56
            Rectangle {
                anchors.fill: parent
                radius: 16
                color: tile.tone.fill
                border.width: tile.topic.started ? 1.5 : 0
                border.color: AppColors.withOpacity(tile.tone.accent, tile.topic.cleared ? 1 : 0.45)
                WorkoutCategoryImage { anchors.centerIn: parent; path: tile.topic.image || "" }
            }
            Rectangle {
                objectName: "topicClearedTick"
                visible: !!tile.topic.cleared
                x: parent.width - width + 4; y: parent.height - height + 4
                width: 20; height: 20; radius: 10
                color: WorkoutColors.green
                border.width: 2; border.color: AppColors.surface
                Text { anchors.centerIn: parent; text: "check"; font.family: "Material Icons Round"; font.pixelSize: 13; color: "white" }
            }
        }
        Text {
            objectName: "topicTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: tile.topic.title || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
            color: AppColors.textPrimary
        }
        Rectangle {
            objectName: "topicProgressBar"
            visible: !!tile.topic.started
            anchors.horizontalCenter: parent.horizontalCenter
            width: 44; height: 4; radius: 2
            color: WorkoutColors.track
            Rectangle {
                width: parent.width * (tile.topic.progress || 0)
                height: parent.height; radius: 2
                color: tile.topic.cleared ? WorkoutColors.green : tile.tone.accent
            }
        }
    }
}
