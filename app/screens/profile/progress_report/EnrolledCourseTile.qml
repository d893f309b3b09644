import QtQuick
import Zolvani

// One enrolled course: thumbnail, title, what was watched and its badges.
// It only shows; a tap does nothing.
Item {
    id: tile
    property var course: ({})
    readonly property color tint: AppColors[course.color || "accentViolet"]
    implicitHeight: Math.max(38, texts.implicitHeight) + 20
    Rectangle {
        id: thumb
        x: 0; anchors.verticalCenter: parent.verticalCenter
        width: 56; height: 38; radius: 8
        color: AppColors.iconBg(tile.tint)
        clip: true
        Text {
            anchors.centerIn: parent
            visible: picture.status !== CachedNetworkImage.Ready
            text: "menu_book"
            font.family: "Material Icons Round"; font.pixelSize: 18
            color: tile.tint
        }
        CachedNetworkImage {
            id: picture
            anchors.fill: parent
            visible: (tile.course.banner || "") !== ""
            url: tile.course.banner || ""
            fit: CachedNetworkImage.Cover
            decodeWidth: Math.ceil(56 * Screen.devicePixelRatio)
        }
    }
    Column {
        id: texts
        anchors.left: thumb.right; anchors.leftMargin: 12
        anchors.right: badges.left; anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            objectName: "courseTileTitle"
            width: parent.width
            textFormat: Text.PlainText
            text: tile.course.title || ""
            maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
            font.pixelSize: 13 * AppTheme.textScale; font.bold: true
            color: AppColors.textPrimary
        }
        Text {
            objectName: "courseTileSubtitle"
            width: parent.width
            textFormat: Text.PlainText
            text: tile.course.subtitle || ""
            elide: Text.ElideRight
            font.pixelSize: 11 * AppTheme.textScale
            color: AppColors.textTertiary
        }
    }
    Column {
        id: badges
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        ZvLiveBadge { anchors.right: parent.right; visible: !!tile.course.live; text: "LIVE"; fontSize: 11 * AppTheme.textScale }
        Repeater {
            model: [{ on: !!tile.course.free, text: "FREE", color: AppColors.accentGreen },
                    { on: !!tile.course.recorded, text: "REC", color: AppColors.accentBlue }]
            Rectangle {
                required property var modelData
                anchors.right: parent.right
                visible: modelData.on
                width: chip.implicitWidth + 10; height: chip.implicitHeight + 4; radius: 6
                color: AppColors.accentTint(modelData.color)
                Text { id: chip; anchors.centerIn: parent; text: parent.modelData.text; textFormat: Text.PlainText; font.pixelSize: 10 * AppTheme.textScale; font.bold: true; color: parent.modelData.color }
            }
        }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppColors.divider }
}
