import QtQuick
import QtQuick.Templates as T
import Zolvani

// What focus mode achieved: totals, the last seven days, every session.
Rectangle {
    id: screen
    objectName: "focusHistoryScreen"
    color: AppColors.surface
    focus: true
    readonly property real columnWidth: Math.min(width - 32, 720)

    FocusScreenState { id: fm; objectName: "focusHistoryState" }

    function confirmClear() {
        ZvSheets.confirm(screen, "Clear focus history?", "All past sessions and statistics will be deleted from this device.",
                         "Clear", "Cancel", { destructive: true }, yes => { if (yes) fm.clearHistory() })
    }

    ZvAppHeader {
        id: header
        width: parent.width
        title: "Focus history"
        onBack: AppRouter.maybePop()
        actions: [
            ZvHeaderButton {
                objectName: "focusClearHistory"
                visible: fm.hasHistory
                semanticLabel: "Clear history"
                onTap: screen.confirmClear()
                Text { anchors.centerIn: parent; text: "delete_outline"; font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.textPrimary }
            }
        ]
    }

    ListView {
        id: list
        objectName: "focusSessions"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        clip: true
        spacing: 10
        boundsBehavior: Flickable.StopAtBounds
        model: KeyedRowsModel { rows: fm.sessionRows }
        header: Column {
            x: (list.width - screen.columnWidth) / 2
            width: screen.columnWidth
            spacing: 14
            topPadding: 8
            bottomPadding: 10
            Grid {
                id: grid
                objectName: "focusTotals"
                width: parent.width
                columns: 2
                spacing: 10
                Repeater {
                    model: fm.statTiles
                    FocusCard {
                        required property var modelData
                        width: (grid.width - 10) / 2
                        height: width / 1.9
                        FocusStatTile { width: parent.width; icon: modelData.icon; value: modelData.value; label: modelData.label; color: modelData.color }
                    }
                }
            }
            FocusCard {
                objectName: "focusWeekCard"
                Column {
                    width: parent.width
                    spacing: 4
                    FocusSectionTitle { title: "Last 7 days" }
                    Text { objectName: "focusWeekTotal"; textFormat: Text.PlainText; text: fm.weekTotal; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                    FocusWeekChart { width: parent.width; bars: fm.weekBars; scaleTop: fm.weekTop }
                }
            }
            FocusSectionTitle { title: "Sessions" }
            Text {
                objectName: "focusNoSessions"
                visible: !fm.hasHistory
                width: parent.width
                topPadding: 30; bottomPadding: 30
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: "No focus sessions yet.\nStart one to see your progress here."
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.textSecondary
            }
        }
        delegate: FocusCard {
            required property var row
            objectName: "focusSession_" + row.key
            x: (list.width - screen.columnWidth) / 2
            width: screen.columnWidth
            Row {
                width: parent.width
                spacing: 12
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.completed ? "check_circle" : "timelapse"
                    font.family: "Material Icons Round"; font.pixelSize: 24
                    color: row.completed ? "#16A34A" : "#EA9100"
                }
                Column {
                    width: parent.width - 36 - trailing.width - 12
                    Text { width: parent.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: row.label; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                    Text { objectName: "focusSessionSubtitle"; width: parent.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: row.subtitle; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                }
                Text { id: trailing; objectName: "focusSessionTrailing"; anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: row.trailing; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold; color: AppColors.textPrimary }
            }
        }
        footer: Item { width: 1; height: 24 }
    }

    T.StackView.onActivated: forceActiveFocus()
}
