import QtQuick
import Zolvani

// Today and this week, and the two modes over the last 30 days: beside the
// periods card when wide, under it otherwise.
Column {
    id: view
    property var overview: ({})
    property bool wide: false
    spacing: 8

    Item {
        width: view.width
        height: view.wide ? periods.implicitHeight : periods.implicitHeight + 12 + modes.height

        Rectangle {
            id: periods
            width: view.wide ? (view.width - 12) * 3 / 5 : view.width
            implicitHeight: rows.implicitHeight
            height: view.wide ? parent.height : implicitHeight
            radius: 16
            color: AppColors.card
            border.width: 1
            border.color: AppColors.borderLight
            Column {
                id: rows
                width: parent.width
                Repeater {
                    model: view.overview.rows || []
                    Column {
                        required property var modelData
                        required property int index
                        width: rows.width
                        Rectangle { width: parent.width; height: 1; color: AppColors.borderLight; visible: index > 0 }
                        Row {
                            objectName: "performancePeriodRow"
                            x: 16
                            width: parent.width - 32
                            height: 70
                            Text {
                                width: 76
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData.label
                                textFormat: Text.PlainText
                                font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale; font.weight: Font.Bold
                                color: AppColors.textPrimary
                                elide: Text.ElideRight
                            }
                            Repeater {
                                model: [["Attempted", modelData.attempted], ["Accuracy", modelData.accuracy],
                                        ["Per question", modelData.perQuestion]]
                                Column {
                                    required property var modelData
                                    width: (parent.width - 76) / 3
                                    anchors.verticalCenter: parent.verticalCenter
                                    Text {
                                        objectName: "performanceFigure"
                                        width: parent.width
                                        text: modelData[1]
                                        font.family: "Poppins"; font.pixelSize: 18 * AppTheme.textScale; font.weight: Font.ExtraBold
                                        color: AppColors.textPrimary
                                        elide: Text.ElideRight
                                    }
                                    Text {
                                        width: parent.width
                                        text: modelData[0]
                                        font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale
                                        color: AppColors.textSecondary
                                        elide: Text.ElideRight
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Grid {
            id: modes
            x: view.wide ? periods.width + 12 : 0
            y: view.wide ? 0 : periods.height + 12
            width: view.wide ? view.width - periods.width - 12 : view.width
            columns: view.wide ? 1 : 2
            spacing: 10
            readonly property real cardHeight: view.wide ? (parent.height - 10) / 2 : Math.max(quizzes.implicitHeight, battles.implicitHeight)
            PerformanceModeCard {
                id: quizzes
                objectName: "performanceQuizzes"
                width: view.wide ? modes.width : (modes.width - 10) / 2
                height: modes.cardHeight
                title: "Quizzes"
                icon: "emoji_events"
                tone: WorkoutColors.tone(AppColors.tintViolet, AppColors.accentViolet)
                figures: view.overview.quizzes || ""
            }
            PerformanceModeCard {
                id: battles
                objectName: "performanceBattles"
                width: quizzes.width
                height: modes.cardHeight
                title: "1v1 battles"
                icon: "bolt"
                tone: WorkoutColors.tone(AppColors.tintRed, AppColors.accentRed)
                figures: view.overview.battles || ""
            }
        }
    }

    Text {
        width: view.width
        text: "Modes cover the last 30 days"
        font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale
        color: AppColors.textSecondary
    }
}
