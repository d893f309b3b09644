import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The speed-maths report: today and this week, the last 30 days by mode,
// and one chosen period in figures and charts, all from one answer.
Rectangle {
    id: screen
    objectName: "performanceScreen"
    readonly property alias performanceState: holder
    color: AppColors.surface
    focus: true
    // The keys come here once the page is on top, not to the page below.
    T.StackView.onActivated: forceActiveFocus()

    PerformanceState {
        id: holder
        objectName: "performanceState"
    }

    CommonAppBar {
        id: header
        width: parent.width
        title: "Performance"
        subtitle: "Your Speed Maths report"
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }

        WorkoutLoader { anchors.centerIn: parent; visible: holder.phase === "loading" }

        ZvLoadError {
            objectName: "performanceLoadError"
            anchors.fill: parent
            visible: holder.phase === "error"
            error: holder.errorText
            onRetry: holder.retry()
        }

        Flickable {
            id: page
            objectName: "performancePage"
            anchors.fill: parent
            visible: holder.phase === "report"
            readonly property bool wide: holder.isWide(width)
            contentHeight: content.implicitHeight + 16 + 40
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            C.ScrollBar.vertical: C.ScrollBar {}

            Column {
                id: content
                x: page.wide ? 24 : 16
                y: 16
                width: page.width - 2 * x

                PerformanceView {
                    width: parent.width
                    overview: holder.overview
                    wide: page.wide
                }
                WorkoutSectionTitle { width: parent.width; title: "History" }
                WorkoutSegmented {
                    id: periods
                    objectName: "performancePeriods"
                    width: parent.width
                    options: [0, 1, 2, 3]
                    labelOf: function(option) { return holder.rangeLabels[option] }
                    selected: holder.rangeIndex
                    onChosen: (option) => holder.rangeIndex = option
                }
                Item { width: 1; height: 12 }
                SummaryView {
                    width: parent.width
                    period: holder.period
                    wide: page.wide
                    onSliceChosen: (index) => screen.openSlice(index)
                }
            }
        }
    }

    function openSlice(index) {
        const details = holder.sliceDetails(index)
        if (details.title === undefined) return
        WorkoutSheets.show(screen, details.title, topicSheet, {details: details})
    }

    Component {
        id: topicSheet
        Column {
            id: sheetBody
            objectName: "performanceTopicSheet"
            property var details: ({rows: []})
            width: parent ? parent.width : 0
            Repeater {
                model: sheetBody.details.rows
                Item {
                    required property var modelData
                    required property int index
                    objectName: "performanceDetailRow"
                    width: sheetBody.width
                    height: caption.implicitHeight + 22
                    Text {
                        id: caption
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        text: modelData.caption
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale
                        color: AppColors.textSecondary
                    }
                    Text {
                        objectName: "performanceDetailValue"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        text: modelData.value
                        textFormat: Text.PlainText
                        font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
                        color: AppColors.textPrimary
                    }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 1
                        color: AppColors.borderLight
                        visible: index < sheetBody.details.rows.length - 1
                    }
                }
            }
            Item { width: 1; height: 8 }
        }
    }
}
