import QtQuick
import Zolvani

// The Teachers tab: the teachers of the catalogue, top rated first, narrowed
// by subject chips or a search; a tapped teacher opens in place with the
// teacher's header card and courses. Leaving the tab returns it to the plain
// list.
Item {
    id: tab
    objectName: "teacherCoursesTab"

    TeacherCoursesTabState {
        id: teachers
        onSearchReset: search.clear()
    }

    ZvSpinner {
        anchors.centerIn: parent
        visible: !teachers.loaded && teachers.loadError === ""
    }
    ZvLoadError {
        objectName: "teacherLoadError"
        anchors.fill: parent
        visible: !teachers.loaded && teachers.loadError !== ""
        error: teachers.loadError
        onRetry: teachers.loadTeachers()
    }
    CourseListMessage {
        objectName: "teachersNothingYet"
        anchors.fill: parent
        visible: teachers.showsNothingYet
        message: "No teachers to show yet"
    }

    Item {
        anchors.fill: parent
        visible: teachers.loaded && !teachers.showsNothingYet
        CourseSearchHeader {
            id: search
            width: parent.width
            height: implicitHeight
            hint: teachers.searchHint
            busy: teachers.busy
            onEdited: text => teachers.searchChanged(text)
            onCleared: teachers.clearSearch()
        }

        // The teacher list.
        ListView {
            id: list
            objectName: "teacherList"
            visible: !teachers.teacherOpen
            anchors { left: parent.left; right: parent.right; top: search.bottom; bottom: parent.bottom }
            clip: true
            model: teachers.teachers
            header: Column {
                width: list.width
                Text {
                    objectName: "teacherSummary"
                    x: 16; width: parent.width - 32
                    topPadding: 4; bottomPadding: 8
                    text: teachers.summary
                    font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.DemiBold
                    color: AppColors.textSecondaryStrong
                }
                ListView {
                    objectName: "subjectChips"
                    visible: teachers.subjectChips.length > 0
                    width: parent.width
                    height: visible ? 36 : 0
                    orientation: ListView.Horizontal
                    leftMargin: 16; rightMargin: 16
                    spacing: 8
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: teachers.subjectChips
                    delegate: Rectangle {
                        id: chip
                        required property var modelData
                        objectName: "subjectChip_" + (modelData.subject || "all")
                        height: 32
                        y: 2
                        width: chipRow.implicitWidth + 28
                        radius: height / 2
                        color: modelData.selected ? AppColors.textPrimary : (AppColors.dark ? AppColors.softBg : "white")
                        border.color: modelData.selected || AppColors.dark ? "transparent" : AppColors.borderLight
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Accessible.checkable: true
                        Accessible.checked: modelData.selected
                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: 6
                            readonly property color ink: chip.modelData.selected ? AppColors.surface : AppColors.textPrimary
                            Text { text: chip.modelData.label; textFormat: Text.PlainText; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.Bold; color: chipRow.ink }
                            Text { text: chip.modelData.count; textFormat: Text.PlainText; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.Bold; color: chipRow.ink; opacity: 0.55 }
                        }
                        TapHandler { onTapped: teachers.pickSubject(chip.modelData.subject) }
                    }
                }
                // As tall as its text and padding: a height set from its own
                // implicit height makes the text lay out again, which moves it.
                CourseListMessage {
                    visible: teachers.teachers.length === 0
                    width: parent.width
                    topPadding: 60
                    bottomPadding: 44
                    message: "No teachers found"
                }
            }
            delegate: TeacherRow {
                required property var modelData
                required property int index
                width: list.width
                teacher: modelData
                last: index === list.count - 1
                onTap: teachers.open(modelData.id)
            }
            footer: Item { width: 1; height: 80 }
        }

        // One open teacher.
        Loader {
            anchors { left: parent.left; right: parent.right; top: search.bottom; bottom: parent.bottom }
            active: teachers.teacherOpen
            sourceComponent: Item {
                id: opened
                readonly property var courses: teachers.teacherCourses
                Component {
                    id: teacherHeader
                    Column {
                        width: parent ? parent.width : 0
                        Item {
                            width: parent.width; height: 36
                            Row {
                                objectName: "allTeachersButton"
                                x: 8
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 2
                                Accessible.role: Accessible.Button
                                Accessible.name: "All teachers"
                                Text { text: "chevron_left"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                                Text { text: "All teachers"; font.pixelSize: 13.5 * AppTheme.textScale; font.weight: Font.Bold; color: AppColors.textPrimary; anchors.verticalCenter: parent.verticalCenter }
                                TapHandler { onTapped: teachers.close() }
                            }
                        }
                        TeacherHeaderCard {
                            width: parent.width
                            teacher: teachers.openTeacher
                            margin: ({left: 12, top: 0, right: 12, bottom: 0})
                        }
                    }
                }
                CourseCatalogueView {
                    anchors.fill: parent
                    visible: !!opened.courses && opened.courses.length > 0
                    header: teacherHeader
                    courses: opened.courses || []
                    countNoun: "courses"
                    source: "TeacherCourses"
                    onCourseTapped: (course, position) => teachers.openCourse(course)
                }
                Flickable {
                    anchors.fill: parent
                    visible: !opened.courses || opened.courses.length === 0
                    contentHeight: emptyColumn.height
                    clip: true
                    Column {
                        id: emptyColumn
                        width: parent.width
                        Loader { width: parent.width; sourceComponent: teacherHeader; height: item ? item.implicitHeight : 0 }
                        Item {
                            width: parent.width
                            height: Math.max(160, opened.height - y)
                            ZvSpinner { anchors.centerIn: parent; visible: !opened.courses && teachers.courseError === "" }
                            ZvLoadError {
                                anchors.fill: parent
                                visible: !opened.courses && teachers.courseError !== ""
                                error: teachers.courseError
                                onRetry: teachers.fetchCourses()
                            }
                            CourseListMessage {
                                anchors.fill: parent
                                visible: !!opened.courses && opened.courses.length === 0
                                message: teachers.teacherCoursesEmptyText
                            }
                        }
                    }
                }
            }
        }
    }
}
