import QtQuick
import Zolvani

// Today's classes of the student, each with its time, course and whether it
// is live, still to come or over.
Column {
    id: sheet
    objectName: "scheduleSheet"
    width: parent ? parent.width : 400
    spacing: 10

    ScheduleSheetState { id: schedule }
    Component.onCompleted: schedule.load()

    readonly property real listHeight: Math.min(Math.max(list.contentHeight, 120),
                                                (Window.window ? Window.window.height : 700) * 0.6)

    ZvSheetHeader {
        width: parent.width
        title: "Your classes"
        subtitle: "Today"
        showClose: true
    }

    Item {
        width: parent.width
        height: sheet.listHeight
        ZvSpinner {
            anchors.centerIn: parent
            visible: schedule.loading && schedule.classes.length === 0
        }
        ZvLoadError {
            objectName: "scheduleError"
            anchors.fill: parent
            visible: !schedule.loading && schedule.error !== "" && schedule.classes.length === 0
            error: schedule.error
            onRetry: schedule.load()
        }
        Text {
            objectName: "scheduleEmpty"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: !schedule.loading && schedule.error === "" && schedule.classes.length === 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "No classes today"
            font.pixelSize: 14 * AppTheme.textScale
            color: AppColors.textSecondaryStrong
        }
        ListView {
            id: list
            objectName: "scheduleList"
            anchors.fill: parent
            clip: true
            spacing: 8
            boundsBehavior: Flickable.StopAtBounds
            model: schedule.classes
            delegate: Rectangle {
                id: row
                required property var modelData
                objectName: "scheduleClass_" + modelData.id
                width: list.width
                height: Math.max(64, texts.implicitHeight + 24)
                radius: 14
                color: AppColors.dark ? AppColors.softBg : AppColors.surface
                border.color: AppColors.borderLight
                readonly property color stateColor: modelData.state === "live" ? "#E5484D"
                                                    : modelData.state === "scheduled" ? (AppColors.dark ? "#60A5FA" : "#1D4ED8")
                                                    : AppColors.textTertiary
                Accessible.role: Accessible.StaticText
                Accessible.name: [modelData.title, modelData.courseTitle, modelData.time, modelData.stateLabel]
                                 .filter(function(t) { return t !== "" }).join(", ")
                Text {
                    id: timeText
                    x: 14
                    width: 72
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.time !== "" ? row.modelData.time : "–"
                    font.pixelSize: 13 * AppTheme.textScale
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                Column {
                    id: texts
                    anchors { left: timeText.right; leftMargin: 8; right: pill.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
                    spacing: 2
                    Text {
                        width: parent.width
                        text: row.modelData.title
                        elide: Text.ElideRight
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        font.pixelSize: 14 * AppTheme.textScale
                        font.weight: Font.DemiBold
                        color: AppColors.textPrimary
                    }
                    Text {
                        width: parent.width
                        visible: text !== ""
                        text: [row.modelData.courseTitle, row.modelData.teacherName].filter(function(t) { return t !== "" }).join(" · ")
                        elide: Text.ElideRight
                        font.pixelSize: 12 * AppTheme.textScale
                        color: AppColors.textSecondaryStrong
                    }
                }
                Rectangle {
                    id: pill
                    objectName: "scheduleState"
                    anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                    visible: row.modelData.stateLabel !== ""
                    width: visible ? pillText.implicitWidth + 16 : 0
                    height: 24
                    radius: 12
                    color: AppColors.withOpacity(row.stateColor, 0.12)
                    Text {
                        id: pillText
                        anchors.centerIn: parent
                        text: row.modelData.stateLabel
                        font.pixelSize: 11.5 * AppTheme.textScale
                        font.weight: Font.Bold
                        color: row.stateColor
                    }
                }
            }
        }
    }
    Item { width: 1; height: 6 }
}
