import QtQuick
import QtQuick.Layouts
import Zolvani

RowLayout {
    id: header
    property string title
    property string subtitle
    property bool showClose: false
    // Above 0: the title is cut to this many lines, so a long one cannot
    // push the sheet's content out of it.
    property int titleMaxLines: 0
    width: parent ? parent.width : 360
    spacing: 0
    Column {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        topPadding: 8
        spacing: 2
        Text {
            objectName: "zvSheetTitle"
            width: parent.width
            text: header.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: header.titleMaxLines > 0 ? header.titleMaxLines : 2147483647
            elide: header.titleMaxLines > 0 ? Text.ElideRight : Text.ElideNone
            font.family: "Poppins"; font.pixelSize: 18; font.weight: Font.ExtraBold
            lineHeight: 1.2
            color: AppColors.textPrimary
        }
        Text {
            objectName: "zvSheetSubtitle"
            visible: header.subtitle !== ""
            width: parent.width
            text: header.subtitle
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.Medium
            color: AppColors.textSecondary
        }
    }
    Item { implicitWidth: 8; visible: header.showClose }
    ZvHeaderButton {
        objectName: "zvSheetClose"
        property bool closesSheet: true
        visible: header.showClose
        semanticLabel: "Close"
        onTap: { const s = ZvKit.sheetOf(header); if (s) s.done(undefined) }
        Rectangle {
            anchors.centerIn: parent
            width: 36; height: 36; radius: 18
            color: AppColors.dark ? AppColors.softBg : "#F4F3F0"
            Text { anchors.centerIn: parent; text: "close"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary }
        }
    }
}
