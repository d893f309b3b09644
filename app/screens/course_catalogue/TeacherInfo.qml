import QtQuick
import Zolvani

// A teacher's name with subject tag, rating with five stars and review
// count, and the exam categories the teacher teaches for.
Column {
    id: info
    property var teacher: ({})
    property real nameFontSize: 15
    readonly property bool rated: teacher.rating !== undefined && teacher.rating !== null
    spacing: 0

    // The subject tag moves under the name when both do not fit one line.
    Flow {
        id: nameRow
        width: info.width
        spacing: 8
        Text {
            objectName: "teacherName"
            text: info.teacher.name || ""
            textFormat: Text.PlainText
            font.pixelSize: info.nameFontSize * AppTheme.textScale
            font.weight: Font.Bold
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: AppColors.textPrimary
            width: Math.min(implicitWidth, nameRow.width)
        }
        Rectangle {
            id: tag
            objectName: "teacherSubjectTag"
            visible: !!info.teacher.subject
            width: Math.min(subjectText.implicitWidth + 12, 110); height: subjectText.implicitHeight + 4; radius: 6
            color: AppColors.withOpacity("#FFD400", AppColors.dark ? 0.18 : 0.28)
            Text {
                id: subjectText
                anchors.centerIn: parent
                width: Math.min(implicitWidth, 110 - 12)
                elide: Text.ElideRight
                text: info.teacher.subject || ""
                textFormat: Text.PlainText
                font.pixelSize: 11.5 * AppTheme.textScale
                font.weight: Font.DemiBold
                color: AppColors.dark ? "#FFE066" : "#6B5600"
            }
        }
    }
    Item { width: 1; height: 3 }
    Row {
        objectName: "teacherRatingRow"
        width: info.width
        spacing: 0
        Text {
            objectName: "teacherRatingText"
            visible: info.rated
            rightPadding: 4
            text: info.teacher.ratingText || ""
            textFormat: Text.PlainText
            font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Bold
            color: AppColors.textPrimary
            anchors.verticalCenter: parent.verticalCenter
        }
        Repeater {
            model: info.teacher.stars || ["faded", "faded", "faded", "faded", "faded"]
            Text {
                required property string modelData
                anchors.verticalCenter: parent.verticalCenter
                text: modelData === "full" ? "star" : modelData === "half" ? "star_half" : "star_border"
                font.family: "Material Icons Round"
                font.pixelSize: 14
                color: modelData === "faded" ? AppColors.textSecondaryStrong : "#F59E0B"
                opacity: modelData === "faded" ? 0.5 : 1
            }
        }
        Text {
            objectName: "teacherReviewLine"
            leftPadding: 5
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, info.width - x)
            text: info.teacher.reviewLine || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 12 * AppTheme.textScale
            color: AppColors.textSecondary
        }
    }
    Item { width: 1; height: 6; visible: categories.visible }
    Flow {
        id: categories
        visible: (info.teacher.mainCategories || []).length > 0
        width: info.width
        spacing: 6
        Repeater {
            model: info.teacher.mainCategories || []
            Rectangle {
                id: chip
                required property var modelData
                readonly property bool hasImage: !!modelData.image
                width: chipRow.implicitWidth + (hasImage ? 3 : 9) + 9
                height: chipRow.implicitHeight + 6
                radius: 10
                color: AppColors.dark ? AppColors.softBg : "white"
                border.color: AppColors.borderLight
                Row {
                    id: chipRow
                    x: chip.hasImage ? 3 : 9; y: 3
                    spacing: 4
                    Loader {
                        active: chip.hasImage
                        visible: active
                        width: 14; height: 14
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: ExtendedNetworkImage {
                            id: categoryImage
                            url: chip.modelData.image
                            fit: CachedNetworkImage.Cover
                            boxWidth: 14; boxHeight: 14
                            decodeWidth: 42; decodeHeight: 42
                            loadingComponent: Component { Item {} }
                            errorComponent: Component { Item {} }
                            completedComponent: Component { ZvCirclePicture { picture: categoryImage } }
                        }
                    }
                    Text {
                        text: chip.modelData.name
                        textFormat: Text.PlainText
                        font.pixelSize: 11 * AppTheme.textScale
                        color: AppColors.textPrimary
                    }
                }
            }
        }
    }
}
