import QtQuick
import QtQuick.Templates as T
import Zolvani

// "Your classes": the next seven days, today and the last seven days, one
// tab each, grouped by day; a tapped class opens in the player or says
// when it will be live.
Column {
    id: sheet
    objectName: "scheduleSheet"
    property var sheet
    width: parent ? parent.width : 400
    spacing: 10

    ScheduleSheetState {
        id: schedule
        onRefreshAsked: text => ZvSheets.confirm(sheet, text, "", "Refresh", "Cancel", {confirmIsPrimary: true},
                                                 function(refresh) { if (refresh) schedule.refreshTappedTab() })
    }
    Component.onCompleted: schedule.start()

    readonly property real bodyHeight: Math.max(160, (Window.window ? Window.window.height : 700) * 0.55)
    // Every pill and state text of a recording or a class not live is as wide as "Resume".
    TextMetrics { id: resumeText; text: "Resume"; font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale; font.weight: Font.Bold }
    readonly property real stateWidth: Math.ceil(resumeText.advanceWidth + 44) + 2

    ZvSheetHeader { width: parent.width; title: "Your classes"; showClose: true }

    Row {
        id: tabs
        width: parent.width
        height: 36
        Repeater {
            model: schedule.tabs
            delegate: T.AbstractButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool current: schedule.currentTab === index
                objectName: "scheduleTab" + index
                width: tabs.width / 3
                height: 36
                focusPolicy: Qt.StrongFocus
                focus: current
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label + (modelData.count >= 0 ? ", " + modelData.count : "")
                Accessible.checked: current
                TapKeys.onTapped: clicked()
                onClicked: schedule.select(index)
                background: Rectangle {
                    radius: 12
                    color: segment.current ? (AppColors.dark ? AppColors.withOpacity("white", 0.12) : "white") : "transparent"
                    border.width: segment.current ? 1 : 0
                    border.color: AppColors.borderLight
                }
                contentItem: Item {
                    Row {
                        anchors.centerIn: parent
                        spacing: 6
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: segment.modelData.label
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
                            font.weight: segment.current ? Font.Bold : Font.DemiBold
                            color: AppColors.textPrimary
                        }
                        Rectangle {
                            objectName: "scheduleTabCount"
                            visible: segment.modelData.count >= 0
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(18, countText.implicitWidth + 10); height: 18; radius: 9
                            color: segment.current ? "#FFD400" : AppColors.withOpacity(AppColors.textPrimary, 0.08)
                            Text { id: countText; anchors.centerIn: parent; text: segment.modelData.count
                            textFormat: Text.PlainText
                                   font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.ExtraBold
                                   color: segment.current ? "#16140F" : AppColors.textSecondary }
                        }
                    }
                }
                ZvFocusRing { cornerRadius: 12 }
            }
        }
    }

    Item {
        width: parent.width
        height: sheet.bodyHeight
        ZvSpinner { anchors.centerIn: parent; visible: schedule.body === "loading" }
        Column {
            objectName: "scheduleFailed"
            anchors.centerIn: parent
            visible: schedule.body === "failed"
            spacing: 12
            Text { anchors.horizontalCenter: parent.horizontalCenter; text: "Couldn't load your classes."
                   font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; color: AppColors.textSecondary }
            ZvSoftButton { objectName: "scheduleRetry"; anchors.horizontalCenter: parent.horizontalCenter; label: "Retry"; compact: true
                           onTap: schedule.retry() }
        }
        Text {
            objectName: "scheduleEmpty"
            anchors.centerIn: parent
            width: parent.width - 48
            visible: schedule.body === "empty"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: schedule.emptyText
            textFormat: Text.PlainText
            font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
            color: AppColors.textSecondary
        }
        ListView {
            id: list
            objectName: "scheduleList"
            anchors.fill: parent
            visible: schedule.body === "list"
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: schedule.rows
            delegate: Loader {
                required property var modelData
                width: list.width
                sourceComponent: modelData.kind === "heading" ? heading : classRow
                property var row: modelData
            }
        }
    }

    Component {
        id: heading
        Item {
            width: list.width
            height: 34
            Text { anchors { left: parent.left; bottom: parent.bottom; bottomMargin: 6 }
                   text: parent.parent.row.label
                   textFormat: Text.PlainText
                   font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Bold; color: AppColors.textPrimary }
            Text { anchors { right: parent.right; bottom: parent.bottom; bottomMargin: 6 }
                   text: parent.parent.row.count
                   textFormat: Text.PlainText
                   font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; color: AppColors.textSecondary }
        }
    }
    Component {
        id: classRow
        T.AbstractButton {
            id: rowButton
            readonly property var row: parent.row
            objectName: "scheduleClass_" + row.id
            width: list.width
            implicitHeight: Math.max(60, texts.implicitHeight + 20)
            focusPolicy: Qt.TabFocus
            Accessible.role: Accessible.Button
            Accessible.name: [row.time, row.title, row.subtitle].filter(function(t) { return t !== "" }).join(", ")
            TapKeys.onTapped: clicked()
            onClicked: schedule.open(row.key)
            background: Rectangle {
                color: rowButton.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.05) : "transparent"
                Rectangle { visible: rowButton.row.divider; width: parent.width; height: 1; color: AppColors.borderLight }
            }
            contentItem: Item {
                Text {
                    id: time
                    width: 62
                    anchors.verticalCenter: parent.verticalCenter
                    text: rowButton.row.time
                    textFormat: Text.PlainText
                    font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                Column {
                    id: texts
                    anchors { left: time.right; right: stateArea.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
                    spacing: 2
                    Text { width: parent.width; text: rowButton.row.title; textFormat: Text.PlainText; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                           font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                    Text { width: parent.width; visible: text !== ""; text: rowButton.row.subtitle; textFormat: Text.PlainText; wrapMode: Text.Wrap; maximumLineCount: 2
                           elide: Text.ElideRight; font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale; color: AppColors.textSecondary }
                    ClassWatchProgressBar {
                        width: parent.width
                        visible: rowButton.row.showProgress
                        progress: rowButton.row.progress >= 0 ? rowButton.row.progress : undefined
                    }
                }
                Row {
                    id: stateArea
                    objectName: "scheduleState"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 6
                    ZvLiveBadge { visible: rowButton.row.state === "live"; fontSize: 11.5; anchors.verticalCenter: parent.verticalCenter }
                    PlayerPillButton {
                        objectName: "schedulePill"
                        visible: rowButton.row.state === "live" || rowButton.row.state === "recording"
                        label: rowButton.row.pill
                        icon: "play_arrow"
                        minimumWidth: rowButton.row.state === "live" ? 0 : sheet.stateWidth
                        fill: AppColors.dark ? AppColors.softBg : "transparent"
                        onTapped: rowButton.clicked()
                    }
                    Text {
                        visible: rowButton.row.state === "processing" || rowButton.row.state === "notStarted"
                        width: sheet.stateWidth
                        anchors.verticalCenter: parent.verticalCenter
                        horizontalAlignment: Text.AlignRight
                        text: rowButton.row.state === "processing" ? "Processing" : "Not started"
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale; font.weight: Font.DemiBold
                        color: AppColors.textSecondary
                    }
                }
            }
            ZvFocusRing { cornerRadius: 10 }
        }
    }
}
