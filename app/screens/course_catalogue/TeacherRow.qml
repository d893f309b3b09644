import QtQuick
import Zolvani

// One teacher of the faculty catalogue in the Teachers tab: photo, name and
// rating, the number of courses, and a chevron; a divider below unless last.
Item {
    id: row
    property var teacher: ({})
    property bool last: false
    signal tap()
    objectName: "teacherRow_" + (teacher.id || "")
    implicitHeight: Math.max(avatar.height, info.implicitHeight, count.implicitHeight) + 28
    Accessible.role: Accessible.Button
    Accessible.name: teacher.name || ""

    TeacherAvatar {
        id: avatar
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        size: 58
        imageUrl: row.teacher.imageUrl
    }
    TeacherInfo {
        id: info
        anchors { left: avatar.right; leftMargin: 12; right: count.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        teacher: row.teacher
        nameFontSize: 15
    }
    Column {
        id: count
        anchors { right: chevron.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: row.teacher.coursesCount || 0
            textFormat: Text.PlainText
            font.pixelSize: 17 * AppTheme.textScale; font.weight: Font.ExtraBold
            color: AppColors.textPrimary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: row.teacher.coursesCount === 1 ? "course" : "courses"
            textFormat: Text.PlainText
            font.pixelSize: 11 * AppTheme.textScale
            color: AppColors.textSecondary
        }
    }
    Text {
        id: chevron
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        text: "chevron_right"
        font.family: "Material Icons Round"; font.pixelSize: 22
        color: AppColors.textTertiary
    }
    Rectangle {
        visible: !row.last
        anchors { left: parent.left; right: parent.right; leftMargin: 16; rightMargin: 16; bottom: parent.bottom }
        height: 1
        color: AppColors.divider
    }
    TapHandler { onTapped: row.tap() }
}
