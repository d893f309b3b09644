import QtQuick
import Zolvani

// All days of the plan, side by side: opens on the selected day at once and
// later glides to a newly selected one.
ListView {
    id: strip
    objectName: "planDayStrip"
    property StudyPlanDetailScreenState page
    // The day it last scrolled to: selecting it again moves nothing.
    property int lastScrolled: 0
    orientation: ListView.Horizontal
    height: 76
    spacing: 10
    leftMargin: 16; rightMargin: 16
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: page ? page.dayCount : 0
    readonly property real maxExtent: Math.max(0, contentWidth + leftMargin + rightMargin - width)

    function scrollToSelected(animated) {
        if (!page || page.selectedDay === lastScrolled || count === 0 || width <= 0) return
        lastScrolled = page.selectedDay
        const target = page.stripTarget(page.selectedDay, maxExtent) - leftMargin
        glide.stop()
        if (!animated || ThemeSettings.reduceMotion) { contentX = target; return }
        glide.to = target
        glide.start()
    }
    NumberAnimation { id: glide; target: strip; property: "contentX"; duration: 260; easing.type: Easing.OutCubic }
    onCountChanged: Qt.callLater(scrollToSelected, false)
    onWidthChanged: if (lastScrolled === 0) Qt.callLater(scrollToSelected, false)
    readonly property int selectedDay: page ? page.selectedDay : 0
    onSelectedDayChanged: Qt.callLater(scrollToSelected, lastScrolled !== 0)

    delegate: PlannerTap {
        id: cell
        required property int index
        readonly property int day: index + 1
        readonly property bool selected: strip.page.selectedDay === day
        readonly property bool done: strip.page.completedDays.indexOf(day) >= 0
        objectName: "planDay_" + day
        width: 68; height: 64
        y: 6
        ringRadius: 14
        semanticLabel: "Day " + day + (done ? ", done" : "")
        Accessible.checkable: true
        Accessible.checked: selected
        onTapped: strip.page.selectDay(day)
        onActiveFocusChanged: if (activeFocus) strip.positionViewAtIndex(index, ListView.Contain)
        walkList: strip
        walkIndex: index
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: cell.selected ? (AppColors.dark ? "#F5F3EE" : "#16140F") : AppColors.containerColor
            border.width: cell.selected ? 0 : 1
            border.color: AppColors.borderLight
        }
        Column {
            anchors.centerIn: parent
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: cell.selected || !cell.done
                textFormat: Text.PlainText
                text: "DAY"
                font.family: "Poppins"; font.pixelSize: 10; font.weight: Font.ExtraBold; font.letterSpacing: 1
                color: cell.selected ? (AppColors.dark ? "#16140F" : "#FFD400") : AppColors.textSecondary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                text: cell.day
                font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.ExtraBold
                color: cell.selected ? (AppColors.dark ? "#16140F" : "#FFD400") : AppColors.textSecondary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !cell.selected && cell.done
                text: "check"; font.family: "Material Icons Round"; font.pixelSize: 16
                color: AppColors.dark ? "#4FD08A" : "#1E9E5A"
            }
        }
    }
}
