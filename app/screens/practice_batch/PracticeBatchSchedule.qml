import QtQuick
import QtQuick.Templates as T
import Zolvani

// The schedule of a study plan (its days, one open at a time) or of a daily
// test series (its upcoming, today's and previous tests, page by page).
Column {
    id: root
    objectName: "practiceBatchSchedule"
    property var item
    readonly property bool opening: schedule.pdfOpener.busy
    // Asks the page to scroll so that `y` (in this view) is at the top.
    signal bringIntoView(real y)
    // Each day's card answers for itself: nothing holds on to a card that
    // a change of days may have taken away.
    signal dayFocusWanted(int index)
    signal daySightWanted(int index)
    function focusDay(index) { dayFocusWanted(index) }
    // The student moved on the page before it was brought to the day it
    // opens on: it stays where they are.
    function keepPlace() { schedule.keepPlace() }
    readonly property color progressColor: "#E8A500"
    readonly property int rowColumns: schedule.rowColumns(width - 28)

    PracticeBatchScheduleState {
        id: schedule
        objectName: "practiceBatchScheduleState"
        item: root.item
        onScrollToDay: (index) => afterLayout.bring(index)
        onScrollDropped: afterLayout.index = -1
    }
    // A day is brought up once the change that asked for it is laid out:
    // positioners place their children in the polish that follows a frame's
    // animations, so the scroll is queued behind the next frame's.
    Connections {
        id: afterLayout
        property int index: -1
        target: index >= 0 ? root.Window.window : null
        function bring(day) {
            index = day
            if (target) target.update()
        }
        function onAfterAnimating() { Qt.callLater(afterLayout.scroll) }
        function scroll() {
            const day = index
            index = -1
            root.daySightWanted(day)
        }
    }

    // A study plan: its days.
    Column {
        width: parent.width
        visible: !schedule.dailyMode
        topPadding: 6; bottomPadding: 16
        spacing: 10
        Column {
            objectName: "practiceBatchNoSchedule"
            width: parent.width
            visible: dayCards.count === 0
            topPadding: 48; bottomPadding: 48; spacing: 6
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 74; height: 74; radius: 37; color: AppColors.chipBg
                Text { anchors.centerIn: parent; text: "menu_book"; font.family: "Material Icons Round"; font.pixelSize: 38; color: AppColors.textSecondary }
            }
            Text { anchors.horizontalCenter: parent.horizontalCenter; text: "No Schedule Available"; font.family: "Poppins"; font.pixelSize: 16; font.bold: true; color: AppColors.textPrimary }
            Text { anchors.horizontalCenter: parent.horizontalCenter; text: "Schedule content will be updated soon."; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
        }
        ZvOutlinedButton {
            objectName: "practiceBatchEarlierDays"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: schedule.hasEarlierDays
            glyph: "expand_less"
            label: "Earlier days"
            onTap: {
                const keyboard = activeFocus
                schedule.showEarlierDays()
                // The button may be gone with the window it led from; the
                // keyboard goes on from the day nearest to where it was.
                if (keyboard) root.focusDay(dayCards.count - 1)
            }
        }
        Repeater {
            id: dayCards
            model: schedule.dayModel
            delegate: Rectangle {
                id: dayCard
                required property int index
                required property var day
                objectName: "practiceBatchDay_" + index
                Connections {
                    target: root
                    function onDayFocusWanted(index) { if (index === dayCard.index) dayHeader.forceActiveFocus(Qt.TabFocusReason) }
                    function onDaySightWanted(index) { if (index === dayCard.index) root.bringIntoView(dayCard.y) }
                }
                x: 12
                width: root.width - 24
                height: dayColumn.height
                radius: 18
                color: AppColors.containerColor
                border.width: 1
                border.color: AppColors.borderLight
                Column {
                    id: dayColumn
                    width: parent.width
                    bottomPadding: dayCard.day.open ? 12 : 0
                    T.AbstractButton {
                        id: dayHeader
                        objectName: "practiceBatchDayHeader_" + dayCard.index
                        width: parent.width
                        height: 54
                        focusPolicy: Qt.TabFocus
                        TapKeys.onTapped: clicked()
                        Accessible.role: Accessible.Button
                        Accessible.name: dayCard.day.label
                        onClicked: {
                            if (dayCard.day.open) { schedule.closeDay(dayCard.index); return }
                            schedule.openDay(dayCard.index)
                            dayScroll.restart()
                        }
                        Timer { id: dayScroll; interval: 260; onTriggered: root.bringIntoView(dayCard.y) }
                        Row {
                            anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                            spacing: 12
                            Rectangle {
                                width: 38; height: 38; radius: 10
                                color: AppColors.dark ? AppColors.tintAmber : "#FFF6D8"
                                Text { anchors.centerIn: parent; text: "menu_book"; font.family: "Material Icons Round"; font.pixelSize: 19; color: AppColors.dark ? "#E8A500" : "#8A6420" }
                            }
                            Text { anchors.verticalCenter: parent.verticalCenter; text: dayCard.day.label; font.family: "Poppins"; font.pixelSize: 15; font.bold: true; color: AppColors.textPrimary }
                            ZvTag {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: dayCard.day.tasks !== ""
                                label: dayCard.day.tasks
                                hasBackground: true; background: AppColors.chipBg
                                hasForeground: true; foreground: AppColors.textSecondary
                            }
                        }
                        Text {
                            anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                            text: dayCard.day.open ? "expand_less" : "expand_more"
                            font.family: "Material Icons Round"; font.pixelSize: 22
                            color: dayCard.day.open ? AppColors.textPrimary : AppColors.textSecondary
                        }
                        ZvFocusRing { control: dayHeader; cornerRadius: 18 }
                    }
                    Loader {
                        width: parent.width
                        active: dayCard.day.open
                        visible: active
                        sourceComponent: Column {
                            width: dayCard.width
                            ZvSpinner { anchors.horizontalCenter: parent.horizontalCenter; visible: dayCard.day.loading; color: root.progressColor }
                            ZvLoadError {
                                objectName: "practiceBatchDayError_" + dayCard.index
                                width: parent.width
                                visible: dayCard.day.errorText !== ""
                                error: dayCard.day.errorText
                                onRetry: schedule.retryDay(dayCard.index)
                            }
                            Column {
                                objectName: "practiceBatchDayEmpty_" + dayCard.index
                                width: parent.width
                                visible: dayCard.day.empty
                                topPadding: 20; bottomPadding: 20; spacing: 8
                                Text { anchors.horizontalCenter: parent.horizontalCenter; text: "hourglass_empty"; font.family: "Material Icons Round"; font.pixelSize: 30; color: AppColors.textSecondary }
                                Text { anchors.horizontalCenter: parent.horizontalCenter; text: "Content will be added soon"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textSecondary }
                            }
                            Flickable {
                                width: parent.width
                                height: 44
                                visible: dayCard.day.subjects.length > 0
                                contentWidth: chips.width + 28
                                flickableDirection: Flickable.HorizontalFlick
                                clip: true
                                Row {
                                    id: chips
                                    x: 14; y: 4
                                    spacing: 8
                                    Repeater {
                                        model: dayCard.day.subjects
                                        delegate: ZvChoiceChip {
                                            required property int index
                                            required property var modelData
                                            objectName: "practiceBatchSubject_" + dayCard.index + "_" + index
                                            label: modelData.name
                                            selected: modelData.selected
                                            fontSize: 12
                                            onTap: schedule.selectSubject(dayCard.index, index)
                                        }
                                    }
                                }
                            }
                            PracticeBatchScheduleRows {
                                width: parent.width
                                rows: dayCard.day.rows
                                nested: true
                                columns: root.rowColumns
                                onAct: (id, action) => schedule.act(id, action)
                            }
                        }
                    }
                }
            }
        }
        ZvOutlinedButton {
            objectName: "practiceBatchLaterDays"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: schedule.hasLaterDays
            glyph: "expand_more"
            label: "Later days"
            onTap: {
                const keyboard = activeFocus
                schedule.showLaterDays()
                if (keyboard) root.focusDay(0)
            }
        }
    }

    // A daily test series: its three periods.
    Column {
        width: parent.width
        visible: schedule.dailyMode
        bottomPadding: 16
        Rectangle {
            id: bar
            x: 14
            width: parent.width - 28
            height: 50
            radius: 16
            color: AppColors.dark ? "#2A2A2E" : "#F4F3F0"
            Row {
                anchors { fill: parent; margins: 4 }
                Repeater {
                    model: schedule.periods
                    delegate: T.AbstractButton {
                        id: segment
                        required property int index
                        required property var modelData
                        objectName: "practiceBatchPeriod_" + index
                        width: (bar.width - 8) / 3
                        height: 42
                        focusPolicy: Qt.TabFocus
                        TapKeys.onTapped: clicked()
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.label
                        Accessible.checkable: true
                        Accessible.checked: modelData.selected
                        onClicked: schedule.selectPeriod(index)
                        background: Rectangle { radius: 12; color: segment.modelData.selected ? (AppColors.dark ? "#21FFFFFF" : "white") : "transparent" }
                        contentItem: Item {
                            Row {
                                anchors.centerIn: parent
                                spacing: 6
                                Text { anchors.verticalCenter: parent.verticalCenter; text: segment.modelData.label; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 14
                                       font.weight: segment.modelData.selected ? Font.ExtraBold : Font.DemiBold
                                       color: segment.modelData.selected ? AppColors.textPrimary : AppColors.textSecondary }
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: segment.modelData.count !== undefined
                                    width: Math.max(22, countText.implicitWidth + 12); height: 22; radius: 11
                                    color: segment.modelData.selected ? "#FFD400" : (AppColors.dark ? "#1AFFFFFF" : "#1416140F")
                                    Text { id: countText; anchors.centerIn: parent; text: segment.modelData.count !== undefined ? segment.modelData.count : ""
                                    textFormat: Text.PlainText
                                           font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.ExtraBold
                                           color: segment.modelData.selected ? "#16140F" : AppColors.textSecondary }
                                }
                            }
                        }
                        ZvFocusRing { control: segment; cornerRadius: 12 }
                    }
                }
            }
        }
        Item { width: 1; height: 10 }
        Item {
            width: parent.width
            height: periodBody.height
            Column {
                id: periodBody
                width: parent.width
                ZvLoadError {
                    objectName: "practiceBatchPeriodError"
                    width: parent.width
                    visible: schedule.periodModel.count === 0 && schedule.periodModel.errorText !== ""
                    error: schedule.periodModel.errorText
                    onRetry: schedule.periodModel.reload()
                }
                ZvSpinner {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: schedule.periodModel.count === 0 && schedule.periodModel.loading
                    color: root.progressColor
                }
                Text {
                    objectName: "practiceBatchPeriodEmpty"
                    anchors.horizontalCenter: parent.horizontalCenter
                    topPadding: 24; bottomPadding: 24
                    visible: schedule.periodModel.count === 0 && schedule.periodModel.pageLoaded && !schedule.periodModel.loading
                             && schedule.periodModel.errorText === ""
                    text: schedule.periodModel.emptyText
                    font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                    color: AppColors.textSecondary
                }
                PracticeBatchScheduleRows {
                    width: parent.width
                    rows: schedule.periodRows
                    columns: root.rowColumns
                    onAct: (id, action) => schedule.act(id, action)
                }
                ZvMoreFooter {
                    objectName: "practiceBatchPeriodMore"
                    width: parent.width
                    visible: schedule.periodModel.count > 0
                    loadingMore: schedule.periodModel.loadingMore
                    failed: schedule.periodModel.loadMoreFailed
                    hasMore: schedule.periodModel.hasMore
                    moreText: "Load more"
                    retryText: "Couldn't load more · Try again"
                    spinnerColor: root.progressColor
                    onMore: schedule.loadMore()
                    onRetry: schedule.loadMore()
                }
            }
        }
    }
}
