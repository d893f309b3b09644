import QtQuick
import Zolvani

// Today's missions: whether the day is safe (the service's flag, not the
// counts) and one row per mission. Rows are not buttons.
Column {
    id: list
    property var mission
    property var rows: []
    spacing: 10
    readonly property bool safe: !!mission && mission.isStreakSafeToday
    readonly property color pillColor: safe ? "#16A34A" : "#FF9800"

    Item {
        width: parent.width
        height: Math.max(heading.implicitHeight, pill.height)
        Column {
            id: heading
            anchors.bottom: parent.bottom
            width: parent.width - pill.width - 12
            Text {
                textFormat: Text.PlainText
                text: "TODAY'S MISSION"
                font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold; font.letterSpacing: 1.6
                color: AppColors.textSecondary
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: list.mission ? list.mission.subtitle : ""
                wrapMode: Text.Wrap
                font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
        }
        Rectangle {
            id: pill
            objectName: "streakSafePill"
            readonly property bool safe: list.safe
            anchors { right: parent.right; bottom: parent.bottom }
            height: 24
            width: pillRow.implicitWidth + 16
            radius: 12
            color: Qt.rgba(list.pillColor.r, list.pillColor.g, list.pillColor.b, AppColors.dark ? 0.2 : 0.1)
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: list.safe ? "check_circle" : "warning"
                    font.family: "Material Icons Round"; font.pixelSize: 12
                    color: list.pillColor
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "streakSafeCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: list.mission ? list.mission.completedCount + "/" + list.mission.totalCount : ""
                    font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
                    color: list.pillColor
                }
            }
        }
    }

    Rectangle {
        width: parent.width
        height: rowsColumn.height
        radius: 16
        color: AppColors.containerColor
        border.color: AppColors.containerBorderColor
        clip: true
        Column {
            id: rowsColumn
            width: parent.width
            Repeater {
                model: KeyedRowsModel { rows: list.rows }
                delegate: Rectangle {
                    id: task
                    required property var row
                    required property int index
                    objectName: "streakMission_" + index
                    width: rowsColumn.width
                    height: 64
                    color: row.completed ? Qt.rgba(0.086, 0.639, 0.29, AppColors.dark ? 0.08 : 0.03) : "transparent"
                    readonly property color tone: row.color
                    Rectangle {
                        visible: task.row.divider
                        anchors.bottom: parent.bottom
                        width: parent.width; height: 1
                        color: AppColors.containerBorderColor
                    }
                    Rectangle {
                        id: tile
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36; height: 36; radius: 10
                        color: Qt.rgba(task.tone.r, task.tone.g, task.tone.b, AppColors.dark ? 0.2 : 0.1)
                        Text {
                            textFormat: Text.PlainText
                            objectName: "streakMissionIcon"
                            anchors.centerIn: parent
                            text: task.row.icon
                            font.family: "Material Icons Round"; font.pixelSize: 18
                            color: task.tone
                        }
                    }
                    Column {
                        anchors { left: tile.right; leftMargin: 12; right: end.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
                        spacing: 2
                        Row {
                            width: parent.width
                            spacing: 6
                            Text {
                                textFormat: Text.PlainText
                                width: Math.min(implicitWidth, parent.width - (tag.visible ? tag.width + 6 : 0))
                                text: task.row.title
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                                color: task.row.completed ? "#16A34A" : AppColors.textPrimary
                            }
                            Rectangle {
                                id: tag
                                objectName: "streakMissionTag"
                                visible: task.row.tag !== ""
                                anchors.verticalCenter: parent.verticalCenter
                                height: 16
                                width: tagText.implicitWidth + 10
                                radius: 8
                                color: AppColors.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.05)
                                Text {
                                    textFormat: Text.PlainText
                                    id: tagText
                                    anchors.centerIn: parent
                                    text: task.row.tag
                                    font.family: "Poppins"; font.pixelSize: 9; font.weight: Font.Bold
                                    color: AppColors.textTertiary
                                }
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            text: task.row.subtitle
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.family: "Poppins"; font.pixelSize: 11
                            color: AppColors.textSecondary
                        }
                    }
                    Item {
                        id: end
                        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                        width: task.row.completed ? 20 : incomplete.width
                        height: 22
                        Text {
                            textFormat: Text.PlainText
                            visible: task.row.completed
                            anchors.centerIn: parent
                            text: "check_circle"
                            font.family: "Material Icons Round"; font.pixelSize: 20
                            color: "#16A34A"
                        }
                        Rectangle {
                            id: incomplete
                            visible: !task.row.completed
                            anchors.verticalCenter: parent.verticalCenter
                            height: 20
                            width: incompleteText.implicitWidth + 12
                            radius: 10
                            color: Qt.rgba(1, 0.596, 0, AppColors.dark ? 0.2 : 0.1)
                            Text {
                                textFormat: Text.PlainText
                                id: incompleteText
                                anchors.centerIn: parent
                                text: "INCOMPLETE"
                                font.family: "Poppins"; font.pixelSize: 9; font.weight: Font.Bold
                                color: "#FF9800"
                            }
                        }
                    }
                }
            }
        }
    }
}
