import QtQuick
import QtQuick.Shapes
import Zolvani

// The student's own courses: shortcut cards (today's classes, watch history,
// e-books), a Paid/Free switch when the student has free courses, then the
// courses as enrolled-course cards, one column on narrow windows and a
// centred grid from 720 px on.
Flickable {
    id: tab
    objectName: "myCoursesTab"
    signal switchToAll()
    clip: true
    contentHeight: column.height
    boundsBehavior: Flickable.DragOverBounds

    MyCoursesTabState { id: mine }
    // Follows the keyboard down the student's courses.
    ZvKeysInSight { flickable: tab }

    readonly property bool desktopGrid: width >= 720
    readonly property int columns: mine.gridColumns(width)
    readonly property int todayCount: mine.todayCount

    Column {
        id: column
        width: tab.width
        Item { width: 1; height: 12 }
        ListView {
            id: topRow
            objectName: "myCoursesTopRow"
            width: parent.width
            height: 92
            orientation: ListView.Horizontal
            leftMargin: 16; rightMargin: 16
            spacing: 10
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: [
                { key: "today", title: "Today's Classes", accent: "#E5484D", icon: "", enabled: true },
                { key: "history", title: "Watch History", accent: "#D97706", icon: "history", enabled: mine.watchHistoryAvailable },
                { key: "ebooks", title: "My Ebooks", accent: "#2563EB", icon: "menu_book", enabled: mine.ebooksAvailable }
            ]
            delegate: Rectangle {
                id: card
                required property var modelData
                objectName: "myCoursesShortcut_" + modelData.key
                readonly property string badge: modelData.key === "today" ? mine.badgeText(tab.todayCount) : ""
                width: mine.topCardWidth(tab.width)
                height: 92
                radius: 16
                color: AppColors.dark ? AppColors.softBg : AppColors.surface
                border.color: AppColors.borderLight
                opacity: modelData.enabled ? 1 : 0.55
                Accessible.role: Accessible.Button
                Accessible.name: modelData.key === "today" ? mine.todayLabel(tab.todayCount) : modelData.title
                Rectangle {
                    x: 12; y: 12
                    width: 36; height: 36; radius: 10
                    color: "transparent"
                    border.color: card.modelData.accent
                    Text {
                        anchors.centerIn: parent
                        visible: card.modelData.icon !== ""
                        text: card.modelData.icon
                        font.family: "Material Icons Round"; font.pixelSize: 20
                        color: card.modelData.accent
                    }
                    TodayIcon {
                        anchors.centerIn: parent
                        visible: card.modelData.key === "today"
                        active: tab.todayCount >= 1
                    }
                }
                Rectangle {
                    visible: card.badge !== ""
                    x: 56; y: 20
                    height: 20; width: Math.max(20, badgeText.implicitWidth + 12); radius: 10
                    color: "#E5484D"
                    Text { id: badgeText; anchors.centerIn: parent; text: card.badge; textFormat: Text.PlainText; font.pixelSize: 11; font.weight: Font.Bold; color: "white" }
                }
                Text {
                    anchors { right: parent.right; rightMargin: 10; top: parent.top; topMargin: 18 }
                    text: "chevron_right"
                    font.family: "Material Icons Round"; font.pixelSize: 20
                    color: AppColors.textTertiary
                }
                Text {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
                    text: card.modelData.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 13.5 * AppTheme.textScale; font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
                TapHandler {
                    enabled: card.modelData.enabled
                    onTapped: {
                        if (card.modelData.key === "today") ProfileSheets.showScheduleSheet(tab)
                        else if (card.modelData.key === "history") mine.openWatchHistory()
                        else mine.openEbooks()
                    }
                }
            }
        }
        Item { width: 1; height: toggle.visible ? 12 : 0 }
        PillToggle {
            id: toggle
            objectName: "myCoursesPaidFree"
            visible: mine.freeCourses.length > 0
            x: 16
            width: Math.min(parent.width - 32, tab.desktopGrid ? 420 : parent.width)
            labelSize: 13
            items: [{ value: "paid", label: "Paid (" + mine.paidCourses.length + ")" },
                    { value: "free", label: "Free (" + mine.freeCourses.length + ")" }]
            selected: mine.showFree ? "free" : "paid"
            onTapped: value => mine.chooseFree(value === "free")
        }
        Item { width: 1; height: tab.desktopGrid ? 16 : 12 }

        ZvSpinner {
            visible: mine.loading && mine.shownCourses.length === 0
            anchors.horizontalCenter: parent.horizontalCenter
            height: visible ? implicitHeight + 64 : 0
        }
        Flow {
            id: courses
            objectName: "myCoursesList"
            visible: mine.shownCourses.length > 0
            readonly property real available: tab.desktopGrid ? Math.min(tab.width - 48, tab.columns === 1 ? 640 : tab.width - 48) : tab.width
            readonly property real cellWidth: tab.desktopGrid ? (available - 16 * (tab.columns - 1)) / tab.columns : tab.width
            x: (tab.width - available) / 2
            width: available
            spacing: tab.desktopGrid ? 16 : 18
            opacity: 0
            Component.onCompleted: fadeIn.restart()
            NumberAnimation { id: fadeIn; target: courses; property: "opacity"; from: 0; to: 1; duration: 220; easing.type: Easing.OutCubic }
            Repeater {
                model: mine.shownCourses
                delegate: EnrolledCourseCard {
                    required property var modelData
                    required property int index
                    objectName: "courseCard_" + modelData.id
                    width: courses.cellWidth
                    course: modelData
                    // The next two banners load while this card is built.
                    Component.onCompleted: if (!tab.desktopGrid) CatalogueDisplayKit.preloadBanners(mine.shownCourses, index)
                    margin: tab.desktopGrid ? ({left: 0, top: 0, right: 0, bottom: 0}) : ({left: 16, top: 0, right: 16, bottom: 0})
                    onTap: mine.openCourse(modelData, index)
                    onShare: Utils.shareCourse(modelData.id, modelData.title)
                    onCertificate: mine.openCertificate(modelData.id)
                    onFeedback: FeedbackSheets.show(tab, "course", modelData.title, modelData.id, {},
                                                    function(saved) { if (saved && mine) mine.ratingSaved(modelData.id, saved.rating) })
                }
            }
        }
        Column {
            objectName: "myCoursesEmpty"
            visible: !mine.loading && mine.shownCourses.length === 0
            width: parent.width
            topPadding: 32
            spacing: 8
            Text {
                objectName: "myCoursesEmptyTitle"
                width: parent.width - 48; x: 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: mine.emptyTitle
                font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Text {
                width: parent.width - 48; x: 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Buy a course to start watching its classes here."
                font.pixelSize: 13 * AppTheme.textScale
                color: AppColors.textSecondary
            }
            Item { width: 1; height: 8 }
            ZvPrimaryButton {
                objectName: "exploreAllCourses"
                anchors.horizontalCenter: parent.horizontalCenter
                height: 44
                label: "Explore All Courses"
                onClicked: tab.switchToAll()
            }
        }
        Item { width: 1; height: tab.desktopGrid ? 24 : 80 }
    }
    // The list fades in when it first shows and on every Paid/Free change.
    property bool shownFree: mine.showFree
    onShownFreeChanged: fadeIn.restart()
    Connections {
        target: mine
        function onCoursesChanged() { if (mine.shownCourses.length > 0 && courses.opacity === 0) fadeIn.restart() }
    }

    // The calendar with a play sign of the "Today's Classes" card; it pulses
    // while the student has classes today, unless less motion is asked for.
    component TodayIcon: Item {
        id: icon
        property bool active: false
        objectName: "todayIcon"
        width: 20; height: 20
        readonly property color ink: AppColors.dark ? "#FF6B6E" : "#E5484D"
        Shape {
            width: 24; height: 24
            scale: icon.width / 24
            transformOrigin: Item.TopLeft
            antialiasing: true
            ShapePath {
                fillColor: "transparent"
                strokeColor: icon.ink
                strokeWidth: 2
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                // Calendar body and its two binding rings, then the play sign.
                PathSvg { path: "M7 4.5 H17 A4 4 0 0 1 21 8.5 V17 A4 4 0 0 1 17 21 H7 A4 4 0 0 1 3 17 V8.5 A4 4 0 0 1 7 4.5 Z M8 2.5 V6.5 M16 2.5 V6.5 M10.3 11.2 V17.2 L15.3 14.2 Z" }
            }
            ShapePath {
                fillColor: icon.ink
                strokeColor: "transparent"
                PathSvg { path: "M10.3 11.2 V17.2 L15.3 14.2 Z" }
            }
        }
        SequentialAnimation on opacity {
            running: icon.active && !ThemeSettings.reduceMotion && icon.OnScreen.shown
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.25; duration: 800 }
            NumberAnimation { from: 0.25; to: 1; duration: 800 }
            onRunningChanged: if (!running) icon.opacity = 1
        }
    }
}
