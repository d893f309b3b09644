import QtQuick
import QtQuick.Templates as T
import Zolvani

// One stored plan day by day: the ring and streak, the strip of days, the
// selected day's tasks to tick, and the button that completes the day.
Rectangle {
    id: screen
    objectName: "studyPlanDetailScreen"
    property string planId
    property int day: 1
    color: AppColors.dark ? AppColors.surface : "#F4F3F0"
    focus: true
    readonly property real columnWidth: Math.min(width - 32, 720)
    readonly property real columnX: (width - columnWidth) / 2

    StudyPlanDetailScreenState { id: plan; objectName: "studyPlanDetailState"; planId: screen.planId }
    Component { id: calendarSheet; CalendarSheet { } }

    function openCalendar() {
        if (plan.status !== "ready") return
        ZvSheets.show(screen, calendarSheet, { page: plan }, { scroll: true },
                      picked => { if (picked !== undefined) plan.selectDay(picked) })
    }

    component RoundButton: PlannerTap {
        id: round
        property string glyph
        width: 40; height: 40
        ringRadius: 20
        Rectangle { anchors.fill: parent; radius: 20; color: AppColors.containerColor; border.width: AppColors.dark ? 1 : 0; border.color: AppColors.borderLight }
        Text { anchors.centerIn: parent; text: round.glyph; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textPrimary }
    }
    component Card: Rectangle {
        radius: 20
        color: AppColors.containerColor
        border.width: AppColors.dark ? 1 : 0
        border.color: AppColors.borderLight
    }

    ZvSpinner { anchors.centerIn: parent; visible: !plan.started && !plan.storeFailed; size: 24 }

    Item {
        id: header
        width: parent.width; height: 64
        RoundButton {
            objectName: "planBack"
            x: 16; anchors.verticalCenter: parent.verticalCenter
            glyph: "chevron_left"; semanticLabel: "Back"
            onTapped: AppRouter.maybePop()
        }
        Column {
            x: 68; anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * 68
            Text {
                objectName: "planTitle"
                width: parent.width; elide: Text.ElideRight; maximumLineCount: 1
                textFormat: Text.PlainText
                text: plan.title
                font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Text {
                objectName: "planSubtitle"
                visible: text !== ""
                width: parent.width; elide: Text.ElideRight
                textFormat: Text.PlainText
                text: plan.subtitle
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.textSecondary
            }
        }
        RoundButton {
            objectName: "planCalendar"
            anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter
            glyph: "calendar_month"; semanticLabel: "Calendar"
            onTapped: screen.openCalendar()
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: footer.visible ? footer.top : parent.bottom }
        PlannerNote {
            objectName: "planNote"
            visible: plan.status === "error" || plan.storeFailed
            anchors.centerIn: parent
            width: parent.width - 32
            text: plan.storeFailed ? "Couldn't open your plans on this device." : plan.errorMessage
        }
        ZvSpinner { anchors.centerIn: parent; visible: plan.started && (plan.status === "initial" || plan.status === "loading"); size: 24 }

        ListView {
            id: tasks
            objectName: "planTasks"
            anchors.fill: parent
            visible: plan.status === "ready"
            clip: true
            spacing: 10
            boundsBehavior: Flickable.StopAtBounds
            model: KeyedRowsModel { rows: plan.tasksLoading ? [] : plan.taskRows }
            header: Column {
                width: tasks.width
                spacing: 14
                bottomPadding: 10
                Card {
                    objectName: "planSummary"
                    x: screen.columnX; width: screen.columnWidth
                    height: 128
                    Item {
                        id: ring
                        x: 16; y: 16
                        width: 68; height: 68
                        RingPainter { anchors.fill: parent; fraction: plan.fraction }
                        Text {
                            objectName: "planPercent"
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: plan.percentText
                            font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.ExtraBold
                            color: AppColors.textPrimary
                        }
                    }
                    Column {
                        x: ring.x + ring.width + 16; y: 20
                        width: parent.width - x - 16
                        spacing: 6
                        Row {
                            spacing: 10
                            Text {
                                objectName: "planDayOf"
                                anchors.verticalCenter: parent.verticalCenter
                                textFormat: Text.StyledText
                                text: "Day " + plan.selectedDay + " <font color='" + AppColors.textSecondary + "'>of " + plan.dayCount + "</font>"
                                font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.ExtraBold
                                color: AppColors.textPrimary
                            }
                            Rectangle {
                                objectName: "planStreak"
                                anchors.verticalCenter: parent.verticalCenter
                                width: streakRow.implicitWidth + 16; height: 26; radius: 13
                                color: PlannerLook.tile("amber", AppColors.dark)
                                Row {
                                    id: streakRow
                                    anchors.centerIn: parent
                                    spacing: 3
                                    Text { text: "local_fire_department"; font.family: "Material Icons Round"; font.pixelSize: 15; color: "#C2552A" }
                                    Text { textFormat: Text.PlainText; text: plan.streakText; font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold; color: PlannerLook.foreground("amber", AppColors.dark) }
                                }
                            }
                        }
                        Text {
                            objectName: "planTaskLine"
                            textFormat: Text.PlainText
                            text: plan.taskLine
                            font.family: "Poppins"; font.pixelSize: 13
                            color: AppColors.textSecondary
                        }
                    }
                    Row {
                        id: segments
                        x: 16; y: 100
                        width: parent.width - 32
                        spacing: 8
                        readonly property int count: Math.max(plan.taskCount, 1)
                        Repeater {
                            model: segments.count
                            Rectangle {
                                required property int index
                                width: (segments.width - (segments.count - 1) * 8) / segments.count
                                height: 6; radius: 3
                                color: plan.taskCount > 0 && index < plan.doneCount ? "#E8A500"
                                       : (AppColors.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.06))
                            }
                        }
                    }
                }
                DayStrip { page: plan; width: tasks.width }
                Item {
                    x: screen.columnX; width: screen.columnWidth; height: 24
                    Text {
                        objectName: "planHeading"
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: plan.heading
                        font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
                        color: AppColors.textPrimary
                    }
                    Text {
                        objectName: "planHeadingCount"
                        anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: plan.headingCount
                        font.family: "Poppins"; font.pixelSize: 13
                        color: AppColors.textSecondary
                    }
                }
                ZvSpinner { anchors.horizontalCenter: parent.horizontalCenter; visible: plan.tasksLoading; size: 22 }
                PlannerNote {
                    objectName: "planNothing"
                    visible: !plan.tasksLoading && plan.taskCount === 0
                    width: parent.width - 32; x: 16
                    topPadding: 40; bottomPadding: 40
                    text: "Nothing planned for this day."
                }
            }
            delegate: PlannerTap {
                id: taskCard
                required property var row
                required property int index
                objectName: "planTask_" + row.key
                x: screen.columnX; width: screen.columnWidth
                height: card.height + 24
                ringRadius: 20
                semanticLabel: row.word + " " + row.title
                Accessible.role: Accessible.CheckBox
                Accessible.checkable: true
                Accessible.checked: row.done === true
                onTapped: plan.toggleTask(row.key)
                onActiveFocusChanged: if (activeFocus) tasks.positionViewAtIndex(index, ListView.Contain)
                Card { anchors.fill: parent }
                PlannerTaskCard { id: card; x: 12; y: 12; width: parent.width - 24; task: taskCard.row; strike: true; dayList: true }
            }
            footer: Item { width: 1; height: 16 }
        }
    }

    Rectangle {
        id: footer
        objectName: "planFooter"
        visible: plan.status === "ready"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 110
        color: AppColors.surface
        Column {
            x: screen.columnX; width: screen.columnWidth
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Text {
                objectName: "planFooterCaption"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: plan.footerCaption
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.textSecondary
            }
            PlannerTap {
                id: complete
                objectName: "planComplete"
                readonly property string look: plan.footerLook
                readonly property color fill: look === "complete" ? (AppColors.dark ? Qt.rgba(0x1E / 255, 0x7A / 255, 0x47 / 255, 0.25) : "#EAF6EE")
                                            : look === "locked" ? (AppColors.dark ? AppColors.softBg : "#E9E7E1")
                                            : (AppColors.dark ? "#F5F3EE" : "#16140F")
                readonly property color content: look === "complete" ? (AppColors.dark ? "#4FD08A" : "#1E7A47")
                                               : look === "locked" ? AppColors.textSecondary
                                               : (AppColors.dark ? "#16140F" : "#FFD400")
                width: parent.width; height: 54
                ringRadius: 27
                enabled: plan.canComplete
                semanticLabel: plan.footerLabel
                onTapped: plan.completeDay()
                Rectangle { anchors.fill: parent; radius: 27; color: complete.fill }
                Row {
                    anchors.centerIn: parent
                    spacing: 6
                    visible: complete.look !== "busy"
                    Text { visible: complete.look === "complete" || complete.look === "locked"; anchors.verticalCenter: parent.verticalCenter; text: complete.look === "complete" ? "check" : "lock"; font.family: "Material Icons Round"; font.pixelSize: 18; color: complete.content }
                    Text { objectName: "planCompleteLabel"; anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: plan.footerLabel; font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; color: complete.content }
                    Text { visible: complete.look === "ready"; anchors.verticalCenter: parent.verticalCenter; text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 20; color: complete.content }
                }
                ZvSpinner { anchors.centerIn: parent; visible: complete.look === "busy"; size: 22; color: complete.content }
            }
        }
    }

    T.StackView.onActivated: forceActiveFocus()
}
