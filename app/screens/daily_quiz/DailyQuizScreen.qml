import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The free daily quiz: an exam picker, the week strip with each day's marks,
// and the chosen day's quizzes as cards, in columns on wide windows.
Rectangle {
    id: screen
    objectName: "dailyQuizScreen"
    // Escape leaves the page as its back button does.
    readonly property alias quizState: holder
    color: AppColors.surface

    DailyQuizState {
        id: holder
        objectName: "dailyQuizState"
    }

    DailyQuizDatePicker {
        id: datePicker
        objectName: "dailyQuizDatePicker"
        quizState: holder
        parent: T.Overlay.overlay
        x: Math.round((screen.width - width) / 2)
        y: 96
        onPicked: day => holder.selectDayTime(day)
    }

    ZvAppHeader {
        id: header
        objectName: "dailyQuizHeader"
        width: parent.width
        title: "Free Daily Quiz"
        onBack: AppRouter.maybePop()
        actions: [
            ZvHeaderPill {
                objectName: "dailyQuizJourneyPill"
                visible: holder.journeyAvailable
                width: visible ? implicitWidth : 0
                compact: screen.width < 480
                label: "My Journey"
                onTap: holder.openJourney()
            },
            PracticeHistoryButton { objectName: "dailyQuizHistoryButton"; filter: "quiz" }
        ]
    }

    // Follows the keyboard: what Tab reaches inside comes into view.
    ZvKeysInSight { flickable: list }
    Flickable {
        id: list
        objectName: "dailyQuizList"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentHeight: column.implicitHeight + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        readonly property real side: width >= 720 ? 24 : 16

        Column {
            id: column
            x: list.side; y: 8
            width: list.width - 2 * list.side
            spacing: 12

            ZvExamPicker {
                objectName: "dailyQuizExamPicker"
                width: parent.width
                boxed: true
                items: holder.examItems
                selectedKey: holder.examKey
                onSelect: key => holder.setExam(key)
            }
            Item {
                width: parent.width
                height: 44
                Text {
                    textFormat: Text.PlainText
                    objectName: "dailyQuizMonth"
                    anchors.verticalCenter: parent.verticalCenter
                    text: holder.monthLabel
                    font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                T.AbstractButton {
                    id: pickButton
                    objectName: "dailyQuizPickDate"
                    anchors.right: parent.right
                    width: 44; height: 44
                    focusPolicy: Qt.TabFocus
                    TapKeys.onTapped: clicked()
                    Accessible.role: Accessible.Button
                    Accessible.name: "Pick a date"
                    onClicked: datePicker.open()
                    background: Rectangle {
                        radius: 12
                        color: pickButton.hovered ? AppColors.sectionBand : "transparent"
                        border.width: 1
                        border.color: AppColors.withOpacity(AppColors.dark ? "#FFFFFF" : "#16140F", 0.12)
                    }
                    contentItem: Text {
                        text: "calendar_month"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: "Material Icons Round"; font.pixelSize: 22
                        color: AppColors.textPrimary
                    }
                    ZvFocusRing { cornerRadius: 12 }
                }
            }
            ZvWeekStrip {
                objectName: "dailyQuizWeek"
                width: parent.width
                selectedDay: holder.selectedDay
                firstDate: holder.firstDate
                // Read so that the marks follow the calendar as it arrives.
                statusOf: { holder.marksRevision; return day => holder.statusOf(day) }
                onSelect: day => holder.selectDayTime(day)
                onWeekChanged: sunday => holder.showWeek(sunday)
            }
            Item { width: 1; height: 4 }

            Item {
                width: parent.width
                height: 180
                visible: holder.loading
                ZvSpinner { anchors.centerIn: parent; size: 28; color: "#E8A500" }
            }
            Rectangle {
                objectName: "dailyQuizEmpty"
                visible: !holder.loading && holder.emptyText !== ""
                width: parent.width
                height: emptyColumn.implicitHeight + 40
                radius: 16
                color: "transparent"
                border.width: 1
                border.color: AppColors.withOpacity(AppColors.dark ? "#FFFFFF" : "#16140F", 0.12)
                Column {
                    id: emptyColumn
                    anchors.centerIn: parent
                    width: parent.width - 32
                    spacing: 8
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        visible: holder.error === ""
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: holder.emptyText
                        font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
                        color: AppColors.textSecondary
                    }
                    ZvLoadError {
                        objectName: "dailyQuizError"
                        width: parent.width
                        visible: holder.error !== ""
                        error: holder.error
                        onRetry: holder.retry()
                    }
                }
            }
            Column {
                id: cardsColumn
                width: parent.width
                visible: !holder.loading
                spacing: columns > 1 ? 10 : 12
                readonly property int columns: DesktopColumns.count(4, width, 480)
                Repeater {
                    model: Math.ceil(holder.cards.length / Math.max(1, cardsColumn.columns))
                    DesktopColumnsRow {
                        id: cardRow
                        required property int index
                        width: cardsColumn.width
                        count: cardsColumn.columns
                        equalHeight: true
                        Repeater {
                            model: holder.cards.slice(cardRow.index * cardsColumn.columns, (cardRow.index + 1) * cardsColumn.columns)
                            DailyQuizCard {
                                required property var modelData
                                required property int index
                                readonly property int cardIndex: cardRow.index * cardsColumn.columns + index
                                objectName: "dailyQuizCard_" + cardIndex
                                quiz: modelData
                                fillHeight: cardsColumn.columns > 1
                                onAction: holder.openQuiz(cardIndex)
                                onReview: solutions => holder.openReview(cardIndex, solutions)
                                onVideo: holder.openVideo(cardIndex)
                            }
                        }
                    }
                }
            }
        }
    }
}
