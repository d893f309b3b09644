import QtQuick
import Zolvani

// One educator: the header card and the educator's courses, searchable.
// Escape goes back; Tab reaches the search and the courses.
Rectangle {
    id: screen
    objectName: "educatorProfileScreen"
    color: AppColors.pageWarm
    property var educator
    property var courseViewModel
    focus: true

    EducatorProfileState { id: profile; educator: screen.educator }

    ZvAppHeader {
        id: header
        objectName: "educatorHeader"
        width: parent.width
        title: profile.title
        onBack: AppRouter.maybePop()
    }

    CourseSearchHeader {
        id: search
        objectName: "educatorSearch"
        prominent: false
        anchors { top: header.bottom; topMargin: 6 }
        x: 12
        width: parent.width - 24
        height: visible ? implicitHeight : 0
        visible: profile.showsSearch
        hint: "Search this teacher's courses"
        busy: profile.loading
        onEdited: text => profile.searchChanged(text)
        onCleared: profile.clearSearch()
    }
    // Each reload shows as a thin line under the search.
    Item {
        id: progressLine
        anchors { top: search.bottom }
        width: parent.width
        height: profile.showsSearch ? 3 : 0
        Rectangle {
            objectName: "educatorReloading"
            x: 24
            width: parent.width - 48
            height: 3
            radius: 2
            color: AppColors.accentBlue
            visible: profile.loading && profile.coursesLoaded
        }
    }

    Component {
        id: teacherHeader
        TeacherHeaderCard {
            width: parent ? parent.width : 0
            teacher: profile.teacher
            margin: ({ left: 12, top: 9, right: 12, bottom: 0 })
            details: Component {
                TeacherProfileDetails {
                    description: profile.details.description
                    experience: profile.details.experience
                    classes: profile.details.classes
                    studyMaterial: profile.details.studyMaterial
                    tests: profile.details.tests
                    subject: profile.details.subject
                }
            }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: progressLine.bottom; bottom: parent.bottom }

        ZvSpinner {
            anchors.centerIn: parent
            visible: !(profile.coursesLoaded && profile.teacherLoaded) && !(!profile.coursesLoaded && profile.error !== "")
        }
        ZvLoadError {
            objectName: "educatorLoadError"
            anchors.fill: parent
            visible: !profile.coursesLoaded && profile.error !== ""
            error: profile.error
            onRetry: profile.loadCourses()
        }
        // One view per applied search, so a new search starts at the top.
        Repeater {
            model: [profile.query]
            delegate: CourseCatalogueView {
                objectName: "educatorCourses"
                width: body.width
                height: body.height
                visible: profile.coursesLoaded && profile.teacherLoaded && profile.courses.length > 0
                header: teacherHeader
                courses: profile.courses
                countNoun: "courses"
                source: "EducatorProfile"
                bottomGap: 24
                onCourseTapped: (course, position) => profile.openCourse(course, position)
            }
        }
        Flickable {
            anchors.fill: parent
            visible: profile.coursesLoaded && profile.teacherLoaded && profile.courses.length === 0
            contentHeight: emptyColumn.height + 24
            clip: true
            Column {
                id: emptyColumn
                width: parent.width
                Loader { width: parent.width; sourceComponent: teacherHeader; height: item ? item.implicitHeight : 0 }
                Item { width: 1; height: 48 }
                CourseListMessage {
                    objectName: "educatorNoCourses"
                    width: parent.width
                    message: profile.emptyText
                }
            }
        }
    }
}
