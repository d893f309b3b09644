import QtQuick
import QtQuick.Layouts
import Zolvani

// A figure in a 62 px progress ring with its label and an out-of caption.
// Several in a RowLayout or ColumnLayout share it evenly.
Item {
    id: stat
    property string label
    property var value      // integer or undefined
    property var total      // integer or undefined
    property color color: "#1E9E5A"
    property var centerText // text or undefined
    property var percent    // number or undefined
    property var caption    // text or undefined

    readonly property real ringPercent: ZvRingKit.percentOf(percent, value, total)
    readonly property string shownText: ZvRingKit.centerTextOf(centerText, value)
    readonly property var captionLine: ZvRingKit.captionOf(caption, total)

    Layout.fillWidth: true
    Layout.fillHeight: false
    Layout.preferredWidth: 1
    implicitWidth: Math.max(62, labelText.implicitWidth)
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: stat.width
        spacing: 0
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 62; height: 62
            ZvRingPainter {
                objectName: "ringStatPainter"
                anchors.fill: parent
                percent: stat.ringPercent
                color: stat.color
                dark: AppColors.dark
            }
            Text {
                objectName: "ringStatCenter"
                anchors.centerIn: parent
                // Inside the ring at any text scale: shrunk, never spilling.
                width: 50
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
                text: stat.shownText
                lineHeight: 1.0
                font.family: "Poppins"; font.pixelSize: ZvRingKit.centerFontSize(stat.shownText) * AppTheme.textScale
                font.weight: Font.ExtraBold
                color: stat.color
            }
        }
        Item { width: 1; height: 4 }
        Text {
            id: labelText
            objectName: "ringStatLabel"
            width: parent.width
            text: stat.label
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeight: 1.1
            font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.Bold
            color: AppColors.textSecondary
        }
        Text {
            objectName: "ringStatCaption"
            visible: stat.captionLine !== undefined
            width: parent.width
            topPadding: 1
            text: visible ? stat.captionLine : ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeight: 1.0
            font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale
            color: AppColors.textTertiary
        }
    }
}
