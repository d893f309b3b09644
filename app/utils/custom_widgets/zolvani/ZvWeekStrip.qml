import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// The day picker of the daily features: one week per page, Sunday to
// Saturday, paged between the week of `firstDate` and the current week.
// The caller owns the selected day and the statuses; the strip owns only
// the page it shows.
Rectangle {
    id: strip
    property date selectedDay
    property date firstDate
    // function(date) -> ZvDayStatus value; absent or no answer means none.
    property var statusOf: null
    signal select(date day)
    signal weekChanged(date sunday)

    readonly property bool _animate: !ThemeSettings.reduceMotion

    // The day's circle and the cells grow with the text scale, so that large
    // text neither overlaps the next line nor spills out of the strip.
    readonly property real _circle: Math.max(34, Math.ceil(15.5 * AppTheme.textScale * 1.35) + 8)
    readonly property real _cellHeight: Math.max(64, Math.ceil(12.5 * AppTheme.textScale * 1.5) + 4 + _circle + 6)

    implicitWidth: 360
    implicitHeight: _cellHeight + 28
    height: implicitHeight
    radius: 20
    color: AppColors.containerColor
    border.width: 1
    border.color: AppColors.withOpacity(AppColors.dark ? "#FFFFFF" : "#16140F", 0.12)
    clip: true

    ZvWeekStripState {
        id: pageState
        objectName: "zvWeekStripState"
        selectedDay: strip.selectedDay
        firstDate: strip.firstDate
        onPageChanged: strip._follow()
        onWeekChanged: sunday => strip.weekChanged(sunday)
    }

    // The view keeps the state's page as its current item, also through
    // its own layout passes.
    function _follow() {
        if (!move.running && pages.currentIndex !== pageState.page) pages.currentIndex = pageState.page
    }

    function _moveWeek(step) {
        const target = pageState.page + step
        if (target < 0 || target >= pageState.weekCount || move.running) return
        if (!_animate) {
            pageState.showPage(target)
            return
        }
        move.target_ = target
        move.from = pages.contentX
        move.to = pages.contentX + step * pages.width
        move.restart()
    }

    NumberAnimation {
        id: move
        property int target_: 0
        target: pages
        property: "contentX"
        duration: 300
        easing.type: Easing.Bezier
        easing.bezierCurve: [0, 0, 0.58, 1, 1, 1] // ease-out
        onFinished: pageState.showPage(target_)
    }

    RowLayout {
        x: 8; y: 14
        width: strip.width - 16
        height: strip._cellHeight
        spacing: 0
        ArrowButton {
            objectName: "zvWeekPrevious"
            glyph: "chevron_left"
            label: "Previous week"
            active: pageState.canGoBack
            onTap: strip._moveWeek(-1)
        }
        ListView {
            id: pages
            objectName: "zvWeekPages"
            Layout.fillWidth: true
            Layout.preferredHeight: strip._cellHeight
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            preferredHighlightBegin: 0
            preferredHighlightEnd: width
            highlightMoveDuration: 0
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: pageState.weekCount
            cacheBuffer: 0
            // A swipe makes the page it comes to rest on the shown one; any
            // other change of the current item (the view's own reset when the
            // page count changes) is put back to the state's page.
            onCurrentIndexChanged: {
                if (moving) {
                    if (currentIndex >= 0) pageState.showPage(currentIndex)
                } else if (!move.running && currentIndex !== pageState.page) {
                    Qt.callLater(strip._follow)
                }
            }
            onMovementEnded: if (currentIndex >= 0) pageState.showPage(currentIndex)
            onCountChanged: strip._follow()
            delegate: Row {
                id: week
                required property int index
                width: pages.width
                height: strip._cellHeight
                // Read again whenever the inputs or the page count change.
                readonly property var days: {
                    pageState.selectedDay; pageState.firstDate; pageState.weekCount
                    return pageState.days(index)
                }
                Repeater {
                    model: week.days
                    delegate: DayCell {
                        required property var modelData
                        width: week.width / 7
                        height: strip._cellHeight
                        day: modelData
                    }
                }
            }
        }
        ArrowButton {
            objectName: "zvWeekNext"
            glyph: "chevron_right"
            label: "Next week"
            active: pageState.canGoForward
            onTap: strip._moveWeek(1)
        }
    }

    Component.onCompleted: _follow()

    component ArrowButton: T.AbstractButton {
        id: arrow
        property string glyph
        property string label
        property bool active: true
        signal tap()
        implicitWidth: 30; implicitHeight: 30
        Layout.alignment: Qt.AlignVCenter
        enabled: active
        focusPolicy: Qt.TabFocus
        // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
        TapKeys.onTapped: clicked()
        Accessible.role: Accessible.Button
        Accessible.name: label
        onClicked: tap()
        background: Rectangle {
            radius: 15
            color: !arrow.active ? (AppColors.dark ? "#2A2A2E" : "#D9D7D2") : (AppColors.dark ? "#F5F3EE" : "#16140F")
            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                color: AppColors.withOpacity(AppColors.surface, 0.15)
                visible: arrow.pressed
            }
        }
        contentItem: Text {
            text: arrow.glyph
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: "Material Icons Round"; font.pixelSize: 20
            color: arrow.active && AppColors.dark ? "#16140F" : "white"
        }
        ZvFocusRing { cornerRadius: 15 }
    }

    component DayCell: T.AbstractButton {
        id: cell
        property var day: ({})
        readonly property bool selected: !!day.selected
        readonly property bool disabled: !!day.disabled
        // statusOf is called here, so the statuses it reads are followed.
        readonly property int status: pageState.statusFor(disabled, disabled || typeof strip.statusOf !== "function"
                                                                    ? undefined : strip.statusOf(day.date))
        objectName: "zvWeekDay"
        enabled: !disabled
        opacity: disabled ? 0.38 : 1
        focusPolicy: Qt.TabFocus
        // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
        TapKeys.onTapped: clicked()
        Accessible.role: Accessible.Button
        Accessible.name: day.label || ""
        Accessible.checkable: true
        Accessible.checked: selected
        onClicked: strip.select(day.date)
        background: Item { }
        contentItem: Item {
            Column {
                anchors.centerIn: parent
                spacing: 0
                // Each label keeps to its own cell: a wide one shrinks to fit
                // rather than run into the next day's.
                Text {
                    objectName: "zvWeekDayName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: cell.width - 4
                    horizontalAlignment: Text.AlignHCenter
                    text: cell.day.weekday || ""
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale
                    font.weight: cell.selected ? Font.Bold : Font.Medium
                    color: cell.selected ? AppColors.textPrimary : AppColors.textSecondary
                }
                Item { width: 1; height: 4 }
                Rectangle {
                    objectName: "zvWeekDayCircle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(strip._circle, cell.width - 2); height: width; radius: width / 2
                    color: cell.selected ? (AppColors.dark ? "#F5F3EE" : "#16140F") : "transparent"
                    Text {
                        objectName: "zvWeekDayNumber"
                        anchors.centerIn: parent
                        width: parent.width - 4
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        text: cell.day.day || ""
                        font.family: "Poppins"; font.pixelSize: 15.5 * AppTheme.textScale; font.weight: Font.Bold
                        lineHeight: 1.1
                        color: cell.selected ? (AppColors.dark ? "#16140F" : "white") : AppColors.textPrimary
                    }
                }
                Item { width: 1; height: 2 }
                Rectangle {
                    objectName: "zvWeekDayDot"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 4; height: 4; radius: 2
                    color: cell.status === ZvDayStatus.Done ? "#1E9E5A"
                         : cell.status === ZvDayStatus.Partial ? "#E8A500" : "transparent"
                }
            }
        }
        ZvFocusRing { cornerRadius: 10 }
    }
}
