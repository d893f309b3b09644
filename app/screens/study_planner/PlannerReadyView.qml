import QtQuick
import Zolvani

// The plan just created: its summary, its counts, day 1's tasks, and
// "Start Day 1" into the plan's own page.
Item {
    id: view
    property StudyPlannerScreenState holder
    readonly property real columnWidth: Math.min(width - 32, 640)
    readonly property real columnX: (width - columnWidth) / 2

    ZvBackButton {
        objectName: "plannerReadyBack"
        x: 12; y: 10
        onTap: AppRouter.maybePop()
    }

    Flickable {
        id: scroller
        objectName: "plannerReadyScroll"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: startBar.top }
        contentHeight: content.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: content
            x: view.columnX
            width: view.columnWidth
            topPadding: 56
            spacing: 10

            Item {
                width: parent.width; height: 112
                Rectangle {
                    anchors.centerIn: parent
                    width: 112; height: 112; radius: 56
                    gradient: Gradient {
                        orientation: Gradient.Vertical
                        GradientStop { position: 0; color: Qt.rgba(0x1E / 255, 0x9E / 255, 0x5A / 255, 0.22) }
                        GradientStop { position: 1; color: "transparent" }
                    }
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 64; height: 64; radius: 32
                    color: "#1E9E5A"
                    Text { anchors.centerIn: parent; text: "check"; font.family: "Material Icons Round"; font.pixelSize: 36; color: "white" }
                }
            }
            Text {
                objectName: "plannerReadyTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: "Your plan is ready!"
                font.family: "Poppins"; font.pixelSize: 22; font.weight: Font.ExtraBold
                color: AppColors.textPrimary
            }
            Text {
                objectName: "plannerReadySummary"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: view.holder.readySummary
                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            Text {
                objectName: "plannerReadyStarts"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: view.holder.readyStarts
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.textSecondary
            }
            Item { width: 1; height: 4 }
            PlannerCard {
                objectName: "plannerReadyStats"
                width: parent.width
                height: stats.height + 8
                Column {
                    id: stats
                    y: 4
                    width: parent.width
                    Repeater {
                        model: view.holder.readyStats
                        Column {
                            required property var modelData
                            required property int index
                            width: stats.width
                            Rectangle { visible: index > 0; x: 16; width: parent.width - 32; height: 1; color: AppColors.borderLight }
                            Item {
                                objectName: "plannerStat_" + modelData.key
                                width: parent.width; height: 56
                                PlannerIconTile {
                                    x: 16; anchors.verticalCenter: parent.verticalCenter; size: 36
                                    icon: modelData.icon; outlined: modelData.outlined; family: modelData.family
                                    iconColor: modelData.key === "videos" ? (AppColors.dark ? "#FFD400" : "#E8A500")
                                             : family === "neutral" ? AppColors.textPrimary : PlannerLook.foreground(family, AppColors.dark)
                                }
                                Text { x: 64; anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: modelData.label; font.family: "Poppins"; font.pixelSize: 14; color: AppColors.textSecondary }
                                Text { objectName: "plannerStatValue"; anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: modelData.value; font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; color: AppColors.textPrimary }
                            }
                        }
                    }
                }
            }
            Item { width: 1; height: 6 }
            Text {
                textFormat: Text.PlainText
                text: "Day 1 preview"
                font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            PlannerCard {
                visible: view.holder.readyTasks.length === 0
                width: parent.width; height: 72
                PlannerNote {
                    objectName: "plannerNothingYet"
                    anchors.centerIn: parent
                    width: parent.width - 32
                    text: "Nothing to do yet — add chapters or content."
                }
            }
            Repeater {
                model: view.holder.readyTasks
                PlannerCard {
                    required property var modelData
                    width: content.width
                    height: taskCard.height + 24
                    PlannerTaskCard { id: taskCard; x: 12; y: 12; width: parent.width - 24; task: modelData }
                }
            }
        }
    }

    Rectangle {
        id: startBar
        anchors.bottom: parent.bottom
        width: parent.width; height: 76
        color: AppColors.card
        Rectangle { width: parent.width; height: 1; color: AppColors.borderLight }
        PlannerPillButton {
            objectName: "plannerStartDay1"
            x: view.columnX
            width: view.columnWidth
            anchors.verticalCenter: parent.verticalCenter
            label: "Start Day 1"
            active: view.holder.readyTasks.length > 0
            onTapped: view.holder.startDay1()
        }
    }
}
