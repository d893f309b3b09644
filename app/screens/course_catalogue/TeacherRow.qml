import QtQuick
import Zolvani

// One teacher of the faculty catalogue: round photo, name with subject tag,
// rating with five stars and review count, exam categories.
Rectangle {
    id: row
    property var teacher: ({})
    objectName: "teacherRow_" + (teacher.id || "")
    height: info.implicitHeight + 24
    radius: 14
    color: AppColors.dark ? AppColors.softBg : AppColors.surface
    border.color: AppColors.borderLight

    Rectangle {
        id: avatar
        x: 12; y: 12
        width: 52; height: 52; radius: 26
        color: AppColors.softBg
        border.color: AppColors.borderLight
        border.width: 1.5
        Image {
            anchors { fill: parent; margins: 3 }
            source: row.teacher.imageUrl || ""
            fillMode: Image.PreserveAspectCrop
            sourceSize.width: 52; sourceSize.height: 52
            visible: status === Image.Ready
        }
        Text {
            anchors.centerIn: parent
            visible: !row.teacher.imageUrl
            text: (row.teacher.name || "?").charAt(0)
            font.pixelSize: 22; font.weight: Font.Bold
            color: AppColors.textSecondary
        }
    }
    Column {
        id: info
        anchors { left: avatar.right; leftMargin: 14; right: parent.right; rightMargin: 12; top: parent.top; topMargin: 12 }
        spacing: 3
        Row {
            spacing: 8
            width: parent.width
            Text {
                text: row.teacher.name || ""
                font.pixelSize: 15; font.weight: Font.Bold
                color: AppColors.textPrimary
                elide: Text.ElideRight
                width: Math.min(implicitWidth, parent.width - (tag.visible ? tag.width + 8 : 0))
            }
            Rectangle {
                id: tag
                visible: !!row.teacher.subject
                width: Math.min(subjectText.implicitWidth + 12, 110); height: 20; radius: 6
                color: AppColors.tintAmber
                Text {
                    id: subjectText
                    anchors.centerIn: parent
                    width: parent.width - 12
                    elide: Text.ElideRight
                    text: row.teacher.subject || ""
                    font.pixelSize: 12
                    color: AppColors.textPrimary
                }
            }
        }
        Row {
            spacing: 4
            Text {
                visible: row.teacher.ratingText !== ""
                text: row.teacher.ratingText || ""
                font.pixelSize: 13; font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            Repeater {
                model: 5
                // A star filled to a whole, half or none of its width.
                Item {
                    required property int index
                    readonly property var rating: row.teacher.rating
                    readonly property bool rated: rating !== undefined && rating !== null
                    readonly property real filled: !rated ? 0 : (index + 1 <= rating ? 1 : (index + 0.5 <= rating ? 0.5 : 0))
                    width: 14; height: 16
                    opacity: rated ? 1 : 0.5
                    Text { anchors.centerIn: parent; text: "\u2606"; font.pixelSize: 14; color: parent.rated ? "#F59E0B" : AppColors.textSecondaryStrong }
                    Item {
                        width: parent.width * parent.filled; height: parent.height
                        clip: true
                        Text { x: (14 - implicitWidth) / 2; anchors.verticalCenter: parent.verticalCenter; text: "\u2605"; font.pixelSize: 14; color: "#F59E0B" }
                    }
                }
            }
            Text {
                leftPadding: 1
                text: row.teacher.reviewLine || ""
                font.pixelSize: 12
                color: AppColors.textSecondary
            }
        }
        Flow {
            width: parent.width
            spacing: 6
            topPadding: 3
            Repeater {
                model: row.teacher.mainCategories || []
                Rectangle {
                    required property var modelData
                    width: catName.implicitWidth + 18; height: 20; radius: 10
                    color: AppColors.dark ? AppColors.softBg : "white"
                    border.color: AppColors.borderLight
                    Text { id: catName; anchors.centerIn: parent; text: parent.modelData.name; font.pixelSize: 11; color: AppColors.textPrimary }
                }
            }
        }
    }
}
