import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The student's daily streak: hero and tier, today's missions, the month
// calendar and strip, the reward ladder and the rule on breaking a streak,
// in two columns from 720 px, one list below. Every value is the service's.
Rectangle {
    id: page
    objectName: "streakPage"
    color: AppColors.surface
    readonly property alias streak: holder
    readonly property bool wide: width >= 720

    StreakViewModel {
        id: holder
        objectName: "streakViewModel"
    }
    // The first frame already shows the spinner.
    Component.onCompleted: holder.loadStreak()
    property bool askedName: false
    Connections {
        target: page.Window.window
        enabled: !page.askedName
        function onFrameSwapped() {
            page.askedName = true
            holder.readAppName()
        }
    }

    Item {
        id: bar
        objectName: "streakHeader"
        z: 2
        width: parent.width
        height: 60
        Rectangle {
            anchors.fill: parent
            color: AppColors.dark ? Qt.rgba(0, 0, 0, 0.5) : Qt.rgba(1, 1, 1, 0.55)
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppColors.divider }
        ZvBackButton {
            objectName: "streakBack"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            onTap: AppRouter.maybePop()
        }
        Column {
            anchors.centerIn: parent
            width: parent.width - 120
            Text {
                textFormat: Text.PlainText
                objectName: "streakTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Streak"
                font.family: "Poppins"; font.pixelSize: 17; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Text {
                textFormat: Text.PlainText
                objectName: "streakAppName"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: holder.appName
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 12
                color: AppColors.textSecondary
            }
        }
    }

    Item {
        id: body
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }

        ZvSpinner {
            objectName: "streakSpinner"
            visible: holder.state === StreakViewModel.Loading
            anchors.centerIn: parent
            size: 28
        }
        ZvLoadError {
            objectName: "streakError"
            visible: holder.state === StreakViewModel.Error
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 420)
            error: ""
            onRetry: holder.loadStreak()
        }
        Text {
            textFormat: Text.PlainText
            objectName: "streakEmpty"
            visible: !holder.hasData && holder.state !== StreakViewModel.Loading && holder.state !== StreakViewModel.Error
            anchors.centerIn: parent
            text: "Data not found"
            font.family: "Poppins"; font.pixelSize: 14
            color: AppColors.textSecondary
        }

        Flickable {
            id: scroller
            objectName: "streakContent"
            visible: holder.hasData && holder.state === StreakViewModel.Success
            anchors.fill: parent
            contentHeight: sections.height + 40
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            C.ScrollBar.vertical: C.ScrollBar {}

            // The keyboard's focus inside the sections is kept in view.
            ZvKeysInSight { flickable: scroller }

            // Sections placed by hand: in two columns they stack per column,
            // in one they follow the list's order; a section left out takes
            // no room.
            Item {
                id: sections
                x: 16; y: 16
                width: scroller.width - 32
                readonly property real gap: 20
                readonly property real columnWidth: page.wide ? (width - gap) / 2 : width
                readonly property real rightX: page.wide ? columnWidth + gap : 0
                height: Math.max(bottomOf(rules), bottomOf(ladder))
                function bottomOf(item) { return item.visible ? item.y + item.height : item.y - gap }
                function below(item) { return item.visible ? item.y + item.height + gap : item.y }

                Column {
                    id: hero
                    objectName: "streakHeroSection"
                    visible: !!holder.data.summary || !!holder.data.tier
                    width: sections.columnWidth
                    spacing: 16
                    StreakHero { width: parent.width; visible: !!holder.data.summary; summary: holder.data.summary }
                    StreakTierCard {
                        width: parent.width
                        visible: !!holder.data.tier
                        tier: holder.data.tier
                        fill: holder.tierFill
                    }
                }
                StreakTasksList {
                    id: missions
                    objectName: "streakMissionsSection"
                    visible: !!holder.data.todayMission
                    y: sections.below(hero)
                    width: sections.columnWidth
                    mission: holder.data.todayMission
                    rows: holder.missionRows
                }
                StreakCalendar {
                    id: calendar
                    objectName: "streakCalendar"
                    x: sections.rightX
                    y: page.wide ? 0 : sections.below(missions)
                    width: sections.columnWidth
                }
                StreakMonthStrip {
                    id: strip
                    objectName: "streakMonthStrip"
                    visible: !!holder.data.monthlyStreak
                    x: sections.rightX
                    y: sections.below(calendar)
                    width: sections.columnWidth
                    monthly: holder.data.monthlyStreak
                    bars: holder.monthBars
                }
                StreakRewardLadder {
                    id: ladder
                    objectName: "streakRewardLadder"
                    visible: !!holder.data.rewardLadder
                    x: sections.rightX
                    y: sections.below(strip)
                    width: sections.columnWidth
                    ladder: holder.data.rewardLadder
                    rows: holder.rewardRows
                }
                Rectangle {
                    id: rules
                    objectName: "streakRulesBox"
                    visible: !!holder.data.breakRule
                    y: page.wide ? sections.below(missions) : sections.below(ladder)
                    width: sections.columnWidth
                    height: rulesRow.implicitHeight + 28
                    radius: 14
                    color: Qt.rgba(0.922, 0.137, 0.118, AppColors.dark ? 0.12 : 0.04)
                    border.color: Qt.rgba(0.922, 0.137, 0.118, AppColors.dark ? 0.35 : 0.2)
                    Row {
                        id: rulesRow
                        x: 14; y: 14
                        width: parent.width - 28
                        spacing: 10
                        Text {
                            textFormat: Text.PlainText
                            text: "info"
                            font.family: "Material Icons Round"; font.pixelSize: 20
                            color: "#EB231E"
                        }
                        Column {
                            width: parent.width - 30
                            spacing: 2
                            Text {
                                textFormat: Text.PlainText
                                objectName: "streakRuleTitle"
                                width: parent.width
                                text: holder.data.breakRule ? holder.data.breakRule.title : ""
                                wrapMode: Text.Wrap
                                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
                                color: AppColors.textPrimary
                            }
                            Text {
                                textFormat: Text.PlainText
                                width: parent.width
                                text: holder.data.breakRule ? holder.data.breakRule.description : ""
                                wrapMode: Text.Wrap
                                font.family: "Poppins"; font.pixelSize: 12
                                color: AppColors.textSecondary
                            }
                        }
                    }
                }
            }
        }
    }
}
