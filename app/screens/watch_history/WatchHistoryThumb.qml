import QtQuick
import Zolvani

// A watched class's 16:9 picture with its length and how far it was watched.
Item {
    id: thumb
    property var entry: ({})
    property real cornerRadius: 12
    implicitHeight: width * 9 / 16
    height: width * 9 / 16

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: thumb.cornerRadius
        color: AppColors.softBg
        clip: true
        Text {
            anchors.centerIn: parent
            visible: !picture.visible || picture.status !== CachedNetworkImage.Ready
            text: "play_circle_outline"
            font.family: "Material Icons Round"; font.pixelSize: 36
            color: AppColors.textTertiary
        }
        ExtendedNetworkImage {
            id: picture
            anchors.fill: parent
            visible: (thumb.entry.image || "") !== ""
            url: thumb.entry.image || ""
            fit: CachedNetworkImage.Cover
            decodeWidth: thumb.width > 240 ? 440 : 220
        }
        Rectangle {
            objectName: "historyDurationBadge"
            visible: (thumb.entry.durationText || "") !== ""
            anchors { right: parent.right; bottom: parent.bottom; margins: 6 }
            width: badgeText.implicitWidth + 10; height: badgeText.implicitHeight + 4
            radius: 4
            color: Qt.rgba(0, 0, 0, 0.75)
            Text { id: badgeText; anchors.centerIn: parent; text: thumb.entry.durationText || ""; textFormat: Text.PlainText; color: "white"; font.pixelSize: 11; font.family: "Poppins" }
        }
        Rectangle {
            visible: (thumb.entry.progress || 0) > 0
            anchors { left: parent.left; bottom: parent.bottom }
            height: 3
            width: parent.width * Math.min(1, thumb.entry.progress || 0)
            color: "#E5484D"
        }
    }
}
