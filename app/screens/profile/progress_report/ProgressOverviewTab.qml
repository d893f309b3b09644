import QtQuick
import Zolvani

// Watch totals, watch activity and the newest watched courses.
Column {
    id: tab
    property var report: ({})
    property bool wide: false
    spacing: 12
    Grid {
        id: grid
        objectName: "progressStatGrid"
        columns: tab.wide ? 4 : 2
        width: tab.width
        spacing: 12
        Repeater {
            model: tab.report.stats || []
            Rectangle {
                required property var modelData
                width: (grid.width - (grid.columns - 1) * 12) / grid.columns
                // At a large text scale the card grows with its texts.
                height: Math.max(120, statColumn.implicitHeight + 28)
                radius: 16
                color: AppColors.containerColor
                border.width: 1; border.color: AppColors.borderLight
                readonly property color tint: AppColors[modelData.color]
                Column {
                    id: statColumn
                    x: 14; y: 14; width: parent.width - 28; spacing: 4
                    Rectangle {
                        width: 32; height: 32; radius: 16; color: AppColors.iconBg(parent.parent.tint)
                        Text {
                            anchors.centerIn: parent
                            text: ({ schedule: "schedule", help: "help_outline", play: "play_circle_outline", assignment: "assignment" })[modelData.icon]
                            font.family: "Material Icons Round"; font.pixelSize: 18; color: parent.parent.parent.tint
                        }
                    }
                    Text { width: parent.width; elide: Text.ElideRight; text: modelData.label.toUpperCase(); textFormat: Text.PlainText; font.pixelSize: 10 * AppTheme.textScale; font.weight: Font.Bold; color: AppColors.textSecondary }
                    Text {
                        objectName: "progressStatValue"
                        width: parent.width; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 10
                        text: modelData.value; font.pixelSize: 22 * AppTheme.textScale; font.weight: Font.Black
                        textFormat: Text.PlainText
                        color: parent.parent.tint
                    }
                    Text { width: parent.width; elide: Text.ElideRight; text: modelData.hint; textFormat: Text.PlainText; font.pixelSize: 11 * AppTheme.textScale; color: AppColors.textTertiary }
                }
            }
        }
    }
    ProgressPair {
        wide: tab.wide
        first: ProgressSectionCard {
            title: "Watch Activity"; trailing: "all time"
            ProgressRingRow { items: tab.report.watchRings || [] }
        }
        second: ProgressSectionCard {
            objectName: "progressRecentCard"
            title: "Recent Activity"
            trailing: (tab.report.recent || []).length > 0 ? "last watched" : ""
            ProgressSectionEmpty {
                visible: (tab.report.recent || []).length === 0
                height: visible ? Math.max(70, implicitHeight) : 0
                message: "Nothing watched yet.\nStart a course to see activity here."
            }
            Column {
                width: parent.width
                Repeater {
                    model: KeyedRowsModel { rows: tab.report.recent || [] }
                    EnrolledCourseTile { required property var row; width: parent.width; course: row }
                }
            }
        }
    }
}
