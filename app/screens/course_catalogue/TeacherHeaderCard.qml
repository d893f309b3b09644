import QtQuick
import Zolvani

// A teacher's header card: photo (with the experience pill below it when
// given), name and rating, the student's own rating entry, and the profile
// details when given.
Item {
    id: card
    property var teacher: ({})
    // A TeacherProfileDetails, when the page shows them.
    property Component details: null
    // A TeacherExperiencePill under the photo, when the page shows it.
    property Component experiencePill: null
    property var margin: ({left: 0, top: 0, right: 0, bottom: 0})
    objectName: "teacherHeaderCard"
    implicitHeight: box.height + (margin.top || 0) + (margin.bottom || 0)

    Rectangle {
        id: box
        x: card.margin.left || 0
        y: card.margin.top || 0
        width: card.width - x - (card.margin.right || 0)
        height: column.implicitHeight + 24
        radius: 18
        color: AppColors.dark ? AppColors.softBg : AppColors.surface
        border.color: AppColors.dark ? "transparent" : AppColors.borderLight
        border.width: AppColors.dark ? 0 : 1

        Column {
            id: column
            x: 12; y: 12
            width: box.width - 24
            Item {
                width: parent.width
                height: Math.max(photoColumn.implicitHeight, info.implicitHeight + 4)
                Column {
                    id: photoColumn
                    width: card.experiencePill ? Math.min(104, Math.max(68, pillLoader.implicitWidth)) : 68
                    spacing: 8
                    TeacherAvatar {
                        size: 68
                        imageUrl: card.teacher.imageUrl
                        anchors.horizontalCenter: parent.horizontalCenter
                    }
                    Loader {
                        id: pillLoader
                        active: !!card.experiencePill
                        visible: active && !!item && item.line !== ""
                        sourceComponent: card.experiencePill
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: item ? Math.min(item.implicitWidth, 104) : 0
                        height: item ? item.implicitHeight : 0
                        onLoaded: item.width = Qt.binding(() => width)
                    }
                }
                TeacherInfo {
                    id: info
                    x: photoColumn.width + 14
                    y: 4
                    width: parent.width - x
                    teacher: card.teacher
                    nameFontSize: 17
                }
            }
            FeedbackRateEntry {
                id: rateEntry
                width: parent.width
                kind: "teacher"
                itemId: card.teacher.id || ""
                title: card.teacher.name || ""
                builder: Component {
                    Item {
                        property var entry
                        implicitWidth: column.width
                        implicitHeight: rate.implicitHeight + 12
                        RateTeacherButton {
                            id: rate
                            y: 12
                            width: column.width
                            rating: parent.entry && parent.entry.mine ? parent.entry.mine.rating : null
                            comment: parent.entry && parent.entry.mine && parent.entry.mine.note ? parent.entry.mine.note : ""
                            onTap: if (parent.entry) parent.entry.open()
                        }
                    }
                }
            }
            Loader {
                width: parent.width
                active: !!card.details
                sourceComponent: card.details
                onLoaded: item.width = Qt.binding(() => width)
            }
        }
    }
}
