import QtQuick
import QtQuick.Templates as T
import Zolvani

// Focus mode: presets and the apps to block, the running session's ring,
// pause and end, the finished dialog, and the way to history and schedules.
Rectangle {
    id: screen
    objectName: "focusModeScreen"
    color: AppColors.surface
    focus: true
    readonly property real columnWidth: Math.min(width - 32, 640)

    FocusScreenState {
        id: fm
        objectName: "focusState"
        showsFinished: true
        // After the frame: never while the page rebuilds.
        onFinished: dialog => Qt.callLater(screen.showFinished, dialog)
    }

    function showFinished(dialog) {
        ZvSheets.show(screen, finishedSheet, { dialog: dialog }, { scroll: false }, null)
    }
    function addPreset() {
        ZvSheets.show(screen, presetSheet, { minutes: fm.durationMinutes }, { scroll: false }, answer => {
            if (answer !== undefined) fm.addPreset(answer.name, answer.minutes)
        })
    }
    function confirmDelete(presetId) {
        ZvSheets.confirm(screen, fm.deleteTitle(presetId), "", "Delete", "Cancel", { destructive: true },
                         yes => { if (yes) fm.deletePreset(presetId) })
    }
    function confirmEnd() {
        ZvSheets.confirm(screen, "End session early?", "Your apps will be unblocked and this session will be saved as incomplete.",
                         "End session", "Keep focusing", { destructive: true }, yes => { if (yes) fm.end() })
    }
    Component { id: finishedSheet; FocusFinishedSheet { } }
    Component { id: presetSheet; FocusPresetSheet { } }

    ZvAppHeader {
        id: header
        objectName: "focusHeader"
        width: parent.width
        title: "Focus Mode"
        onBack: AppRouter.maybePop()
        actions: [
            ZvHeaderButton {
                objectName: "focusHistoryAction"
                semanticLabel: "Focus history"
                onTap: AppRouter.pushNamed("FocusHistoryRoute")
                Text { anchors.centerIn: parent; text: "history"; font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.textPrimary }
            }
        ]
    }

    ZvSpinner { anchors.centerIn: parent; visible: !fm.loaded; size: 24 }
    Text {
        objectName: "focusUnavailable"
        visible: fm.loaded && !fm.supported
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: "Focus Mode isn't available on this device."
        font.family: "Poppins"; font.pixelSize: 14
        color: AppColors.textSecondary
    }

    Flickable {
        id: scroller
        objectName: "focusScroll"
        visible: fm.loaded && fm.supported
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentHeight: body.height + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // The keyboard's place stays in sight as Tab walks the page.
        ZvKeysInSight { flickable: scroller; margin: 8 }
        Column {
            id: body
            x: (screen.width - screen.columnWidth) / 2
            y: 8
            width: screen.columnWidth
            spacing: 14

            FocusPermissionCard {
                visible: fm.missingPermissions.length > 0
                permissions: fm.missingPermissions
                onGrant: id => fm.grant(id)
            }

            // The running or paused session.
            Column {
                visible: fm.hasSession
                width: parent.width
                spacing: 14
                FocusCard {
                    objectName: "focusSessionCard"
                    Column {
                        width: parent.width
                        spacing: 8
                        Text { objectName: "focusSessionLabel"; textFormat: Text.PlainText; text: fm.sessionLabel; font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold; color: AppColors.textPrimary }
                        Text {
                            objectName: "focusStatusLine"
                            textFormat: Text.PlainText
                            text: fm.statusLine
                            font.family: "Poppins"; font.pixelSize: 13
                            color: fm.paused ? "#EA9100" : AppColors.textSecondary
                        }
                        Item {
                            width: parent.width; height: ring.height + 16
                            FocusRing {
                                id: ring
                                objectName: "focusRing"
                                anchors.centerIn: parent
                                fraction: fm.ringFraction
                                arcColor: fm.paused ? "#EA9100" : "#16A34A"
                            }
                            Column {
                                anchors.centerIn: parent
                                Text {
                                    objectName: "focusClock"
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    textFormat: Text.PlainText
                                    text: fm.clockText
                                    font.family: "Poppins"; font.pixelSize: 40; font.weight: Font.Bold
                                    color: AppColors.textPrimary
                                }
                                Text { anchors.horizontalCenter: parent.horizontalCenter; textFormat: Text.PlainText; text: fm.paused ? "paused" : "remaining"; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
                            }
                        }
                        Row {
                            width: parent.width
                            spacing: 12
                            FocusButton {
                                objectName: "focusPauseResume"
                                width: (parent.width - 12) / 2
                                outlined: true
                                enabled: !fm.busy
                                label: fm.paused ? "Resume" : "Pause"
                                glyph: fm.paused ? "play_arrow" : "pause"
                                onTapped: fm.pauseOrResume()
                            }
                            FocusButton {
                                objectName: "focusEnd"
                                width: (parent.width - 12) / 2
                                enabled: !fm.busy
                                fill: "#EB231E"
                                label: "End"; glyph: "stop"
                                onTapped: screen.confirmEnd()
                            }
                        }
                    }
                }
                FocusCard {
                    color: AppColors.tintGreen
                    Row {
                        width: parent.width
                        spacing: 10
                        Text { text: "lightbulb"; font.family: "Material Icons Round"; font.pixelSize: 20; color: "#16A34A" }
                        Text { width: parent.width - 30; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: "Put your phone face down and pick one topic to finish before the timer ends."; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textPrimary }
                    }
                }
            }

            // Setting up the next session.
            Column {
                visible: !fm.hasSession
                width: parent.width
                spacing: 14
                FocusCard {
                    objectName: "focusRunningSchedule"
                    visible: fm.runningSchedule !== ""
                    color: AppColors.tintBlue
                    Row {
                        width: parent.width
                        spacing: 10
                        Text { text: "event"; font.family: "Material Icons Round"; font.pixelSize: 20; color: "#0EA5E9" }
                        Text { width: parent.width - 30; wrapMode: Text.Wrap; textFormat: Text.PlainText; text: fm.runningSchedule; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textPrimary }
                    }
                }
                FocusCard {
                    objectName: "focusAppsCard"
                    Column {
                        width: parent.width
                        spacing: 8
                        FocusSectionTitle {
                            title: "Apps to block"
                            FocusButton {
                                objectName: "focusChooseApps"
                                compact: true; outlined: true
                                enabled: !fm.busy
                                label: fm.appsAction
                                onTapped: fm.chooseApps()
                            }
                        }
                        Text { objectName: "focusSelection"; textFormat: Text.PlainText; text: fm.selectionDescription; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary }
                        Row {
                            visible: fm.appIconCount > 0
                            spacing: 6
                            Repeater {
                                model: fm.appIconCount
                                Rectangle {
                                    width: 32; height: 32; radius: 8
                                    color: AppColors.softBg
                                    Text { anchors.centerIn: parent; text: "apps"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textSecondary }
                                }
                            }
                            Text { objectName: "focusMoreApps"; anchors.verticalCenter: parent.verticalCenter; visible: text !== ""; textFormat: Text.PlainText; text: fm.moreApps; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold; color: AppColors.textSecondary }
                        }
                    }
                }
                FocusCard {
                    objectName: "focusDurationCard"
                    Column {
                        width: parent.width
                        spacing: 12
                        FocusSectionTitle { title: "Duration" }
                        Flow {
                            width: parent.width
                            spacing: 8
                            Repeater {
                                model: KeyedRowsModel { rows: fm.presetRows }
                                T.AbstractButton {
                                    id: chip
                                    required property var row
                                    objectName: "focusPreset_" + row.key
                                    implicitWidth: chipText.implicitWidth + 28
                                    implicitHeight: 36
                                    focusPolicy: Qt.TabFocus
                                    Accessible.role: Accessible.RadioButton
                                    Accessible.name: row.label
                                    Accessible.checked: row.selected
                                    TapKeys.onTapped: clicked()
                                    onClicked: fm.selectPreset(row.key)
                                    onPressAndHold: if (!row.builtIn) screen.confirmDelete(row.key)
                                    Keys.onDeletePressed: if (!row.builtIn) screen.confirmDelete(row.key)
                                    background: Rectangle {
                                        radius: 18
                                        color: chip.row.selected ? Qt.rgba(0x16 / 255, 0xA3 / 255, 0x4A / 255, 0.2) : AppColors.chipBg
                                        border.width: 1
                                        border.color: chip.row.selected ? "#16A34A" : AppColors.borderLight
                                    }
                                    contentItem: Text { id: chipText; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; textFormat: Text.PlainText; text: chip.row.label; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                    ZvFocusRing { cornerRadius: 18 }
                                }
                            }
                            T.AbstractButton {
                                id: customChip
                                objectName: "focusCustomPreset"
                                implicitWidth: customRow.implicitWidth + 28
                                implicitHeight: 36
                                focusPolicy: Qt.TabFocus
                                Accessible.role: Accessible.Button
                                Accessible.name: "Custom"
                                TapKeys.onTapped: clicked()
                                onClicked: screen.addPreset()
                                background: Rectangle { radius: 18; color: "transparent"; border.width: 1; border.color: AppColors.borderLight }
                                contentItem: Item {
                                    Row {
                                        id: customRow
                                        anchors.centerIn: parent
                                        spacing: 4
                                        Text { text: "add"; font.family: "Material Icons Round"; font.pixelSize: 16; color: AppColors.textPrimary }
                                        Text { textFormat: Text.PlainText; text: "Custom"; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                                    }
                                }
                                ZvFocusRing { cornerRadius: 18 }
                            }
                        }
                        Text { objectName: "focusDuration"; textFormat: Text.PlainText; text: fm.durationText; font.family: "Poppins"; font.pixelSize: 30; font.weight: Font.Bold; color: AppColors.textPrimary }
                        T.Slider {
                            id: slider
                            objectName: "focusSlider"
                            width: parent.width; height: 32
                            from: 5; to: 180; stepSize: 5
                            snapMode: T.Slider.SnapAlways
                            value: fm.durationMinutes
                            focusPolicy: Qt.TabFocus
                            Accessible.name: Math.round(value) + " min"
                            onMoved: fm.setDuration(Math.round(value))
                            background: Item {
                                Rectangle { y: (slider.height - 6) / 2; width: slider.width; height: 6; radius: 3; color: AppColors.progressBg }
                                Rectangle { y: (slider.height - 6) / 2; width: slider.visualPosition * slider.width; height: 6; radius: 3; color: "#16A34A" }
                            }
                            handle: Rectangle {
                                x: slider.visualPosition * (slider.width - width)
                                y: (slider.height - height) / 2
                                width: 20; height: 20; radius: 10
                                color: "#16A34A"
                                border.width: slider.visualFocus ? 3 : 0
                                border.color: AppColors.accentBlue
                            }
                        }
                    }
                }
                FocusButton {
                    objectName: "focusStart"
                    width: parent.width
                    enabled: !fm.busy
                    label: fm.startLabel; glyph: "center_focus_strong"
                    onTapped: fm.start()
                }
            }

            PlannerTap {
                objectName: "focusStatsSummary"
                width: parent.width
                height: stats.height
                semanticLabel: "Your focus"
                onTapped: AppRouter.pushNamed("FocusHistoryRoute")
                FocusCard {
                    id: stats
                    Column {
                        width: parent.width
                        spacing: 12
                        FocusSectionTitle {
                            title: "Your focus"
                            Text { text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.textSecondary }
                        }
                        Row {
                            width: parent.width
                            spacing: 8
                            FocusStatTile { width: (parent.width - 16) / 3; icon: "today"; value: fm.todayText; label: "Today"; color: "#16A34A" }
                            FocusStatTile { width: (parent.width - 16) / 3; icon: "local_fire_department"; value: fm.streakText; label: "Streak"; color: "#EA9100" }
                            FocusStatTile { width: (parent.width - 16) / 3; icon: "timer"; value: fm.allTimeText; label: "All time"; color: "#7C3AED" }
                        }
                    }
                }
            }

            PlannerTap {
                objectName: "focusSchedulesTile"
                visible: !fm.hasSession && fm.schedulesTileShown
                width: parent.width
                height: schedulesCard.height
                semanticLabel: "Focus schedules"
                onTapped: AppRouter.pushNamed("FocusSchedulesRoute")
                FocusCard {
                    id: schedulesCard
                    Row {
                        width: parent.width
                        spacing: 12
                        Text { anchors.verticalCenter: parent.verticalCenter; text: "schedule"; font.family: "Material Icons Round"; font.pixelSize: 24; color: "#0EA5E9" }
                        Column {
                            width: parent.width - 24 - 12 - 34
                            Text { textFormat: Text.PlainText; text: "Focus schedules"; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: AppColors.textPrimary }
                            Text { objectName: "focusSchedulesSubtitle"; width: parent.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: fm.schedulesSubtitle; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                        }
                        Text { anchors.verticalCenter: parent.verticalCenter; text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.textSecondary }
                    }
                }
            }
        }
    }

    T.StackView.onActivated: forceActiveFocus()
}
