import QtQuick
import QtQuick.Templates as T
import Zolvani

// The courses the student has started, busiest first; the full enrolment
// list on request.
Column {
    id: tab
    property var report: ({})
    property int columns: 1
    property bool showAll: false
    readonly property var enrolled: report.enrolled || []
    // The outer page's scroller, so the tiles make only the rows in sight.
    property Flickable viewport: null
    spacing: 12

    ProgressSectionCard {
        objectName: "progressInProgressCard"
        width: tab.width
        title: tab.enrolled.length === 0 ? "Enrolled Courses" : "In Progress"
        trailing: tab.enrolled.length === 0 ? "" : (tab.report.enrolledText || "")
        ProgressSectionEmpty {
            visible: tab.enrolled.length === 0 || (tab.report.inProgress || []).length === 0
            height: visible ? Math.max(tab.enrolled.length === 0 ? 90 : 70, implicitHeight) : 0
            message: tab.enrolled.length === 0 ? "You are not enrolled in any course yet."
                                               : "No course activity yet.\nWatch a video to start tracking progress."
        }
        ProgressTileGrid { objectName: "progressInProgress"; width: parent.width; viewport: tab.viewport; columns: tab.columns; rows: tab.report.inProgress || [] }
    }
    T.AbstractButton {
        id: expander
        objectName: "progressShowAll"
        visible: tab.enrolled.length > 0
        width: tab.width
        height: Math.max(48, showAllRow.implicitHeight + 24)
        focusPolicy: Qt.StrongFocus
        onClicked: tab.showAll = !tab.showAll
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        background: Rectangle {
            radius: 16
            color: AppColors.containerColor
            border.width: 1; border.color: AppColors.borderLight
        }
        ZvFocusRing { cornerRadius: 16 }
        contentItem: Item {
            Row {
                id: showAllRow
                x: 14; anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Text { text: "menu_book"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.accentBlue }
                Text {
                    objectName: "progressShowAllText"
                    text: tab.showAll ? "Hide full list" : (tab.report.showAllText || "")
                    font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.DemiBold; color: AppColors.textPrimary
                }
            }
            Text {
                anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter
                text: tab.showAll ? "expand_less" : "expand_more"
                font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textSecondary
            }
        }
    }
    ProgressTileGrid {
        objectName: "progressAllCourses"
        visible: tab.showAll
        width: tab.width; columns: tab.columns
        viewport: tab.viewport
        rows: tab.showAll ? tab.enrolled : []
    }
    Item { width: 1; height: 16 }
}
