import QtQuick
import Zolvani

// One band of raw scores: its range, all students and each category's
// count in fixed columns; the student's band reads " · you" on gold.
Rectangle {
    id: band
    required property var row
    required property int index
    // The student's category, whose column is bold.
    property int chosen: -1
    objectName: "rankRaw" + index
    implicitHeight: Math.max(32, rawLine.implicitHeight + 8)
    color: row.mine ? (AppColors.dark ? "#26210F" : "#FFFBEF") : "transparent"
    Rectangle { width: parent.width; height: 1; color: AppColors.borderLight }
    Row {
        id: rawLine
        anchors.verticalCenter: parent.verticalCenter
        x: 8
        readonly property real cell: (band.width - 16) / 8
        Text { textFormat: Text.PlainText; width: parent.cell * 2; text: band.row.range; color: AppColors.textPrimary; font.pixelSize: 12 * AppTheme.textScale; font.weight: band.row.mine ? Font.Bold : Font.Normal; elide: Text.ElideRight }
        Text { width: parent.cell; horizontalAlignment: Text.AlignRight; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8; text: band.row.total; textFormat: Text.PlainText; color: AppColors.textPrimary; font.pixelSize: 12 * AppTheme.textScale }
        Repeater {
            model: band.row.counts
            Text {
                required property string modelData
                required property int index
                objectName: "rankRawCount"
                width: rawLine.cell
                horizontalAlignment: Text.AlignRight
                fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8
                text: modelData
                color: index === band.chosen ? AppColors.textPrimary : AppColors.textSecondary
                font.pixelSize: 12 * AppTheme.textScale
                font.weight: index === band.chosen ? Font.Bold : Font.Normal
            }
        }
    }
}
