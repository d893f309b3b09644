import QtQuick
import Zolvani

// The month calendar: loads its months itself and steps between them. A
// later month's load keeps the shown month (dimmed) and its buttons where
// the keyboard is; a first load that failed offers "Try again".
Item {
    id: calendar
    implicitHeight: months.hasCalendar ? shown.implicitHeight
        : months.state === StreakViewModel.Error ? failure.implicitHeight : 120
    height: implicitHeight
    readonly property alias months: months
    readonly property bool dark: AppColors.dark

    StreakViewModel {
        id: months
        objectName: "streakCalendarViewModel"
    }
    Component.onCompleted: months.loadMonth()

    ZvSpinner {
        objectName: "streakCalendarSpinner"
        visible: months.state === StreakViewModel.Loading
        x: (parent.width - width) / 2
        y: months.hasCalendar ? card.y + (card.height - height) / 2 : (parent.height - height) / 2
        size: 24
        z: 2
    }
    ZvLoadError {
        id: failure
        objectName: "streakCalendarError"
        visible: !months.hasCalendar && months.state === StreakViewModel.Error
        width: parent.width
        error: ""
        onRetry: months.loadMonth()
    }

    Column {
        id: shown
        visible: months.hasCalendar
        width: parent.width
        spacing: 8

        Item {
            width: parent.width
            height: Math.max(heading.implicitHeight, 28)
            Column {
                id: heading
                width: parent.width - 72
                Text {
                    textFormat: Text.PlainText
                    text: "DAILY CALENDAR"
                    font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold; font.letterSpacing: 1.6
                    color: AppColors.textSecondary
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "streakCalendarTitle"
                    text: months.calendarTitle
                    font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
            }
            Row {
                anchors { right: parent.right; bottom: parent.bottom }
                spacing: 4
                Repeater {
                    model: [{ name: "streakPreviousMonth", icon: "chevron_left", label: "Previous month" },
                            { name: "streakNextMonth", icon: "chevron_right", label: "Next month" }]
                    delegate: ZvHeaderButton {
                        required property var modelData
                        required property int index
                        objectName: modelData.name
                        semanticLabel: modelData.label
                        width: 28; height: 28
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        onTap: index === 0 ? months.previousMonth() : months.nextMonth()
                        Rectangle {
                            anchors.centerIn: parent
                            width: 28; height: 28; radius: 14
                            color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
                            Text {
                                textFormat: Text.PlainText
                                anchors.centerIn: parent
                                text: modelData.icon
                                font.family: "Material Icons Round"; font.pixelSize: 18
                                color: AppColors.textPrimary
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            id: card
            width: parent.width
            height: inside.implicitHeight + 24
            radius: 16
            color: AppColors.containerColor
            border.color: AppColors.containerBorderColor
            Column {
                id: inside
                x: 12; y: 12
                width: parent.width - 24
                opacity: months.state === StreakViewModel.Loading ? 0.4 : 1
                Row {
                    width: parent.width
                    Repeater {
                        model: ["S", "M", "T", "W", "T", "F", "S"]
                        Text {
                            textFormat: Text.PlainText
                            required property string modelData
                            width: inside.width / 7
                            horizontalAlignment: Text.AlignHCenter
                            text: modelData
                            font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold
                            color: AppColors.textTertiary
                        }
                    }
                }
                Item { width: 1; height: 6 }
                Grid {
                    id: grid
                    objectName: "streakCalendarGrid"
                    columns: 7
                    columnSpacing: 4
                    rowSpacing: 6
                    readonly property real cellWidth: StreakGeometry.cellWidth(inside.width)
                    readonly property real cellHeight: StreakGeometry.cellHeight(inside.width)
                    Repeater {
                        model: KeyedRowsModel { rows: months.calendarCells }
                        delegate: Item {
                            id: cell
                            required property var row
                            objectName: "streakDay_" + row.state
                            width: grid.cellWidth
                            height: grid.cellHeight
                            readonly property string look: row.state
                            Rectangle {
                                visible: cell.look === "done"
                                anchors { fill: parent; topMargin: 4; bottomMargin: -4 }
                                radius: 12
                                color: "#EA9100"
                                opacity: 0.3
                            }
                            Rectangle {
                                visible: cell.look !== "blank"
                                anchors.fill: parent
                                radius: 12
                                color: cell.look === "today" ? (calendar.dark ? "#1E1E1E" : "white")
                                     : cell.look === "future" ? (calendar.dark ? Qt.rgba(1, 1, 1, 0.05) : Qt.rgba(0, 0, 0, 8 / 255))
                                     : "#EA9100"
                                border.width: cell.look === "today" ? 2 : 0
                                border.color: "#EA9100"
                                gradient: cell.look === "done" ? doneGradient : null
                                Text {
                                    textFormat: Text.PlainText
                                    anchors.centerIn: parent
                                    text: cell.row.day
                                    font.family: "Poppins"; font.pixelSize: 12
                                    font.weight: cell.look === "future" ? Font.Bold : Font.ExtraBold
                                    color: cell.look === "done" ? "white" : cell.look === "today" ? "#EA9100" : AppColors.textTertiary
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    visible: cell.look === "done"
                                    anchors { top: parent.top; right: parent.right; topMargin: 3; rightMargin: 3 }
                                    text: "local_fire_department"
                                    font.family: "Material Icons Round"; font.pixelSize: 9
                                    color: Qt.rgba(1, 1, 1, 0.8)
                                }
                            }
                        }
                    }
                }
                Item { width: 1; height: 12 }
                Rectangle {
                    width: parent.width; height: 1
                    color: calendar.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 15 / 255)
                }
                Item { width: 1; height: 10 }
                Flow {
                    width: parent.width
                    spacing: 14
                    Repeater {
                        model: KeyedRowsModel { rows: months.legendRows }
                        delegate: Row {
                            required property var row
                            spacing: 6
                            bottomPadding: 6
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 12; height: 12; radius: 4
                                color: row.swatch === "orange-outline" ? (calendar.dark ? "#1E1E1E" : "white")
                                     : row.swatch === "faint" ? (calendar.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 15 / 255))
                                     : "#EA9100"
                                border.width: row.swatch === "orange-outline" ? 2 : 0
                                border.color: "#EA9100"
                                gradient: row.swatch === "orange" ? legendGradient : null
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: row.label
                                font.family: "Poppins"; font.pixelSize: 11
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }
            }
        }
    }

    Gradient {
        id: doneGradient
        orientation: Gradient.Vertical
        GradientStop { position: 0; color: "#EA9100" }
        GradientStop { position: 1; color: "#EB231E" }
    }
    Gradient {
        id: legendGradient
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: "#EA9100" }
        GradientStop { position: 1; color: "#EB231E" }
    }
}
