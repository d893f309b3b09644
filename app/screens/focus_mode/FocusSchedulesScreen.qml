import QtQuick
import QtQuick.Templates as T
import Zolvani

// The weekly focus schedules: listed, switched, edited and added once the
// stored ones were read.
Rectangle {
    id: screen
    objectName: "focusSchedulesScreen"
    color: AppColors.surface
    focus: true
    readonly property real columnWidth: Math.min(width - 32, 640)

    FocusScreenState { id: fm; objectName: "focusSchedulesState" }
    Component { id: editor; FocusScheduleEditor { } }

    function openEditor(scheduleId) {
        if (!fm.loaded) return
        ZvSheets.show(screen, editor, { fm: fm, draft: fm.scheduleDraft(scheduleId || "") }, { scroll: true }, result => {
            if (result !== undefined && result.remove) fm.deleteSchedule(scheduleId)
        })
    }

    ZvAppHeader {
        id: header
        width: parent.width
        title: "Focus schedules"
        onBack: AppRouter.maybePop()
    }

    ZvSpinner { anchors.centerIn: parent; visible: !fm.loaded; size: 24 }
    ListView {
        id: list
        objectName: "focusSchedules"
        visible: fm.loaded
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        clip: true
        spacing: 10
        boundsBehavior: Flickable.StopAtBounds
        model: KeyedRowsModel { rows: fm.loaded ? fm.scheduleRows : [] }
        header: Column {
            x: (list.width - screen.columnWidth) / 2
            width: screen.columnWidth
            spacing: 12
            topPadding: 8; bottomPadding: 10
            FocusCard {
                objectName: "focusScheduleWarning"
                visible: fm.scheduleWarning !== ""
                color: AppColors.tintAmber
                Text { width: parent.width; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: fm.scheduleWarning; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textPrimary }
            }
            Text {
                width: parent.width; wrapMode: Text.Wrap; textFormat: Text.PlainText
                text: "Schedules start automatically and block your selected apps, even when the app is closed. A persistent notification shows while any schedule is on."
                font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary
            }
            Text {
                objectName: "focusNoSchedules"
                visible: list.count === 0
                width: parent.width; topPadding: 30; bottomPadding: 30
                horizontalAlignment: Text.AlignHCenter; textFormat: Text.PlainText
                text: "No schedules yet.\nAdd one for your daily study hours."
                font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary
            }
        }
        delegate: PlannerTap {
            id: card
            required property var row
            required property int index
            objectName: "focusSchedule_" + row.key
            x: (list.width - screen.columnWidth) / 2
            width: screen.columnWidth
            height: face.height
            semanticLabel: row.name
            onTapped: screen.openEditor(row.key)
            onActiveFocusChanged: if (activeFocus) list.positionViewAtIndex(index, ListView.Contain)
            walkList: list
            walkIndex: index
            FocusCard {
                id: face
                Item {
                    width: parent.width; height: lines.height
                    Column {
                        id: lines
                        width: parent.width - toggle.width - 12
                        Text { width: parent.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: card.row.name; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                        Text { objectName: "focusScheduleRange"; textFormat: Text.PlainText; text: card.row.range; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textPrimary }
                        Text { objectName: "focusScheduleDays"; textFormat: Text.PlainText; text: card.row.days; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                    }
                    T.Switch {
                        id: toggle
                        objectName: "focusScheduleSwitch_" + card.row.key
                        anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                        checked: card.row.enabled
                        focusPolicy: Qt.TabFocus
                        Accessible.name: card.row.name
                        onToggled: fm.toggleSchedule(card.row.key, checked)
                        TapKeys.onTapped: { toggle(); toggled() }
                        implicitWidth: 44; implicitHeight: 24
                        indicator: Rectangle {
                            width: 44; height: 24; radius: 12
                            color: toggle.checked ? Qt.rgba(0x16 / 255, 0xA3 / 255, 0x4A / 255, 0.35) : AppColors.progressBg
                            Rectangle {
                                x: toggle.checked ? parent.width - width - 2 : 2
                                anchors.verticalCenter: parent.verticalCenter
                                width: 20; height: 20; radius: 10
                                color: toggle.checked ? "#16A34A" : "white"
                            }
                        }
                        ZvFocusRing { cornerRadius: 12 }
                    }
                }
            }
        }
        footer: Item { width: 1; height: 90 }
    }

    FocusButton {
        objectName: "focusAddSchedule"
        visible: fm.loaded
        anchors { right: parent.right; bottom: parent.bottom; margins: 20 }
        label: "Add schedule"; glyph: "add"
        onTapped: screen.openEditor("")
    }

    T.StackView.onActivated: forceActiveFocus()
}
