import QtQuick
import Zolvani

// One bar per month of the streak: spread over the whole width when they
// fit it, else a list that scrolls sideways.
Column {
    id: strip
    property var monthly
    property var bars: []
    readonly property bool fits: StreakGeometry.stripFits(bars.length, width)
    readonly property bool dark: AppColors.dark
    spacing: 8

    Item {
        width: parent.width
        height: heading.implicitHeight
        Column {
            id: heading
            width: parent.width - count.width - 12
            Text {
                textFormat: Text.PlainText
                text: "MONTHLY STREAK"
                font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.DemiBold; font.letterSpacing: 1.6
                color: AppColors.textSecondary
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: strip.monthly ? strip.monthly.title : ""
                elide: Text.ElideRight
                font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
        }
        Row {
            id: count
            anchors { right: parent.right; bottom: parent.bottom }
            Text {
                textFormat: Text.PlainText
                objectName: "streakIntactCount"
                text: strip.monthly ? strip.monthly.intactMonths + "/" + strip.monthly.totalMonths : ""
                font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.ExtraBold
                color: "#16A34A"
            }
            Text {
                textFormat: Text.PlainText
                text: " intact"
                font.family: "Poppins"; font.pixelSize: 13
                color: AppColors.textSecondary
            }
        }
    }

    KeyedRowsModel { id: barRows; rows: strip.bars }

    Item {
        objectName: "streakStripBand"
        width: parent.width
        height: 110
        Repeater {
            objectName: "streakStripSpread"
            model: strip.fits ? barRows : null
            delegate: Loader {
                required property var row
                required property int index
                x: barRows.count < 2 ? 0 : index * (strip.width - 36) / (barRows.count - 1)
                sourceComponent: bar
                property var barRow: row
            }
        }
        ListView {
            objectName: "streakStripScroll"
            visible: !strip.fits
            anchors.fill: parent
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: strip.fits ? null : barRows
            delegate: Loader {
                required property var row
                height: 110
                sourceComponent: bar
                property var barRow: row
            }
        }
    }

    Component {
        id: bar
        Column {
            objectName: "streakBar"
            readonly property var row: parent.barRow
            width: 36
            spacing: 4
            Item { width: 36; height: 110 - 88 - label.implicitHeight }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 24; height: 80; radius: 6
                color: strip.dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 13 / 255)
                clip: true
                Rectangle {
                    objectName: "streakBarFill"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: parent.height * row.fill
                    radius: 6
                    gradient: Gradient {
                        GradientStop { position: 0; color: row.belowFull ? (strip.dark ? "#FF5A4F" : "#EB231E") : (strip.dark ? "#FFA726" : "#EA9100") }
                        GradientStop { position: 1; color: row.belowFull ? (strip.dark ? "#FFA726" : "#EA9100") : (strip.dark ? "#FFC107" : "#FFB800") }
                    }
                }
            }
            Text {
                textFormat: Text.PlainText
                id: label
                anchors.horizontalCenter: parent.horizontalCenter
                text: row.label
                font.family: "Poppins"; font.pixelSize: 11; font.letterSpacing: 0.4
                font.weight: row.belowFull ? Font.ExtraBold : Font.DemiBold
                color: row.belowFull ? (strip.dark ? "#FF5A4F" : "#EB231E") : AppColors.textSecondary
            }
        }
    }
}
