import QtQuick
import Zolvani

Column {
    id: section
    property string title
    property string subtitle
    property real topGap: 24
    width: parent ? parent.width : 360
    topPadding: topGap
    bottomPadding: 10
    spacing: 3
    Text {
        width: parent.width
        text: section.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 16; font.weight: Font.ExtraBold
        color: AppColors.textPrimary
    }
    Text {
        visible: section.subtitle !== ""
        width: parent.width
        text: section.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: "Poppins"; font.pixelSize: 12
        color: AppColors.textSecondary
    }
}
