import QtQuick
import Zolvani

// The plan's month calendar: dates carrying plan days on their status's
// colour, the legend and the totals; a pick gives the plan day.
Column {
    id: body
    objectName: "planCalendarSheet"
    property var sheet
    property StudyPlanDetailScreenState page
    width: parent ? parent.width : 360
    spacing: 14

    StudyPlanCalendarState { id: calendar; page: body.page }

    component CircleButton: PlannerTap {
        id: circle
        property string glyph
        property bool active: true
        enabled: active
        opacity: active ? 1 : 0.35
        width: 38; height: 38
        ringRadius: 19
        Rectangle { anchors.fill: parent; radius: 19; color: AppColors.containerColor; border.width: 1; border.color: AppColors.borderLight }
        Text { anchors.centerIn: parent; text: circle.glyph; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textPrimary }
    }

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 40; height: 4; radius: 2
        color: AppColors.withOpacity(AppColors.textSecondary, 0.35)
    }
    Item {
        width: parent.width
        height: 44
        CircleButton {
            objectName: "planCalendarPrevious"
            anchors.verticalCenter: parent.verticalCenter
            glyph: "chevron_left"; semanticLabel: "Previous month"
            active: calendar.canGoBack
            onTapped: calendar.shift(-1)
        }
        Column {
            x: 48; anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 48 - 2 * 38 - 16
            Text {
                objectName: "planCalendarTitle"
                width: parent.width; elide: Text.ElideRight
                textFormat: Text.PlainText
                text: calendar.title
                font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.ExtraBold
                color: AppColors.textPrimary
            }
            Text {
                objectName: "planCalendarSubtitle"
                width: parent.width; elide: Text.ElideRight
                textFormat: Text.PlainText
                text: calendar.subtitle
                font.family: "Poppins"; font.pixelSize: 12
                color: AppColors.textSecondary
            }
        }
        Row {
            anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            CircleButton {
                objectName: "planCalendarNext"
                glyph: "chevron_right"; semanticLabel: "Next month"
                active: calendar.canGoForward
                onTapped: calendar.shift(1)
            }
            CircleButton {
                objectName: "planCalendarClose"
                property bool closesSheet: true
                glyph: "close"; semanticLabel: "Close"
                onTapped: body.sheet.done(undefined)
            }
        }
    }

    readonly property real cellSize: Math.min(56, (width - 36) / 7)
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 6
        Repeater {
            model: ["M", "T", "W", "T", "F", "S", "S"]
            Text {
                required property string modelData
                width: body.cellSize
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: modelData
                font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
                color: AppColors.textSecondary
            }
        }
    }
    Grid {
        objectName: "planCalendarGrid"
        anchors.horizontalCenter: parent.horizontalCenter
        columns: 7
        spacing: 6
        Repeater {
            model: KeyedRowsModel { rows: calendar.cells }
            Item {
                id: cell
                required property var row
                readonly property var look: PlannerLook.statusLook(row.status, AppColors.dark)
                readonly property bool upcoming: row.status === "upcoming"
                width: body.cellSize; height: body.cellSize
                Text {
                    visible: cell.row.date > 0 && cell.row.planDay === 0
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: cell.row.date
                    font.family: "Poppins"; font.pixelSize: 15
                    color: AppColors.withOpacity(AppColors.textSecondary, 0.4)
                }
                PlannerTap {
                    objectName: "planCalendarDay_" + cell.row.planDay
                    visible: cell.row.planDay > 0
                    anchors.fill: parent
                    ringRadius: 12
                    semanticLabel: cell.row.date + ", day " + cell.row.planDay + ", "
                                   + (cell.row.status.charAt(0).toUpperCase() + cell.row.status.slice(1))
                    Accessible.checkable: true
                    Accessible.checked: cell.row.selected
                    onTapped: body.sheet.done(cell.row.planDay)
                    Rectangle {
                        anchors.fill: parent
                        radius: 12
                        color: cell.upcoming ? (AppColors.dark ? AppColors.softBg : "#F4F3F0") : (cell.look.fill || "transparent")
                        border.width: cell.row.selected && cell.row.status !== "today" ? 2 : 0
                        border.color: "#E8A500"
                    }
                    Column {
                        anchors.centerIn: parent
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            textFormat: Text.PlainText
                            text: cell.row.date
                            font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.ExtraBold
                            color: cell.upcoming ? AppColors.textPrimary : (cell.look.number || AppColors.textPrimary)
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            textFormat: Text.PlainText
                            text: "D" + cell.row.planDay
                            font.family: "Poppins"; font.pixelSize: 9; font.weight: Font.ExtraBold
                            color: cell.upcoming ? AppColors.textSecondary : (cell.look.caption || AppColors.textSecondary)
                        }
                    }
                }
            }
        }
    }

    Flow {
        width: parent.width
        spacing: 14
        Repeater {
            model: [{ status: "done", label: "Done" }, { status: "missed", label: "Missed" },
                    { status: "today", label: "Today" }, { status: "upcoming", label: "Upcoming" }]
            Row {
                required property var modelData
                spacing: 6
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16; height: 16; radius: 4
                    color: modelData.status === "upcoming" ? (AppColors.dark ? AppColors.softBg : "#F4F3F0")
                                                          : PlannerLook.statusLook(modelData.status, AppColors.dark).fill
                    border.width: modelData.status === "upcoming" ? 1 : 0
                    border.color: AppColors.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0x16 / 255, 0x14 / 255, 0x0F / 255, 0.08)
                }
                Text { anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: modelData.label; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
            }
        }
    }

    Row {
        width: parent.width
        spacing: 10
        Repeater {
            model: [{ key: "done", value: calendar.daysDone, label: "days done" },
                    { key: "missed", value: calendar.missed, label: "missed" },
                    { key: "left", value: calendar.daysLeft, label: "days left" }]
            Rectangle {
                required property var modelData
                objectName: "planCalendarTotal_" + modelData.key
                width: (body.width - 20) / 3; height: 70; radius: 16
                color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
                Column {
                    anchors.centerIn: parent
                    Text { anchors.horizontalCenter: parent.horizontalCenter; textFormat: Text.PlainText; text: modelData.value; font.family: "Poppins"; font.pixelSize: 20; font.weight: Font.ExtraBold; color: AppColors.textPrimary }
                    Text { anchors.horizontalCenter: parent.horizontalCenter; textFormat: Text.PlainText; text: modelData.label; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                }
            }
        }
    }
}
