import QtQuick
import QtQuick.Templates as T
import Zolvani

// The activity measures, one page each, paged sideways; every tap leads to
// the progress report.
ProfileCard {
    id: card
    required property var holder
    objectName: "profileActivity"
    tappable: true
    Accessible.role: Accessible.Button
    Accessible.name: "My performance"
    onClicked: holder.openProgressReport()
    Column {
        width: parent.width
        ListView {
            id: pages
            objectName: "profileActivityPages"
            width: parent.width
            height: 118
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: card.holder.activityPages
            currentIndex: Math.min(card.holder.activityPage, count - 1)
            onCurrentIndexChanged: if (currentIndex >= 0) card.holder.activityPage = currentIndex
            delegate: Item {
                id: page
                required property var modelData
                required property int index
                readonly property color ink: card.holder.activityColor(modelData.key, AppColors.dark)
                objectName: "profileActivityPage" + index
                width: pages.width
                height: pages.height
                Item {
                    anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
                    Row {
                        id: head
                        width: parent.width
                        Text {
                            width: parent.width - value.width - total.width
                            text: page.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold
                            color: AppColors.textPrimary
                        }
                        Text {
                            id: value
                            objectName: "profileActivityValue"
                            text: page.modelData.value
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.ExtraBold
                            color: page.ink
                        }
                        Text {
                            id: total
                            anchors.baseline: value.baseline
                            text: page.modelData.total
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale; font.weight: Font.DemiBold
                            color: AppColors.textSecondary
                        }
                    }
                    ProfileAreaChart {
                        objectName: "profileActivityChart"
                        anchors { left: parent.left; right: parent.right; top: head.bottom; topMargin: 8; bottom: months.top; bottomMargin: 6 }
                        values: page.modelData.series
                        color: page.ink
                    }
                    Item {
                        id: months
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: fromLabel.implicitHeight
                        Text {
                            id: fromLabel
                            text: card.holder.activityFrom
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale; font.weight: Font.DemiBold
                            color: AppColors.textSecondary
                        }
                        Text {
                            anchors.right: parent.right
                            text: card.holder.activityTo
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale; font.weight: Font.Bold
                            color: "#1E9E5A"
                        }
                    }
                }
            }
        }
        Item { width: 1; height: pages.count > 1 ? 10 : 0 }
        Row {
            objectName: "profileActivityDots"
            visible: pages.count > 1
            anchors.horizontalCenter: parent.horizontalCenter
            Repeater {
                model: pages.count
                delegate: Rectangle {
                    required property int index
                    readonly property bool current: index === pages.currentIndex
                    width: current ? 14 : 5; height: 5; radius: 2.5
                    color: current ? AppColors.textPrimary : AppColors.textTertiary
                    Behavior on width { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200 } }
                    Behavior on color { enabled: !ThemeSettings.reduceMotion; ColorAnimation { duration: 200 } }
                }
            }
            spacing: 12
        }
        Item { width: 1; height: 12 }
        ZvSoftButton {
            objectName: "profilePerformance"
            width: parent.width
            label: "My performance"
            glyph: "insights"
            compact: true
            onTap: card.holder.openProgressReport()
        }
    }
}
