import QtQuick
import Zolvani

// One shift of the shown category; the student's own is bold on gold.
Rectangle {
    id: shift
    required property var row
    required property int index
    objectName: "rankShift" + index
    implicitHeight: Math.max(52, texts.implicitHeight + 16)
    color: row.mine ? (AppColors.dark ? "#26210F" : "#FFFBEF") : "transparent"
    Rectangle { visible: shift.index > 0; width: parent.width; height: 1; color: AppColors.borderLight }
    Column {
        id: texts
        anchors.verticalCenter: parent.verticalCenter
        x: 14
        width: parent.width - 28 - average.implicitWidth - 12
        Text { width: parent.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: shift.row.title; color: AppColors.textPrimary; font.pixelSize: 14 * AppTheme.textScale; font.weight: shift.row.mine ? Font.Bold : Font.Normal }
        Text { width: parent.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: shift.row.line; color: AppColors.textSecondary; font.pixelSize: 12 * AppTheme.textScale }
    }
    Text { id: average; anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter } text: shift.row.average; textFormat: Text.PlainText; color: AppColors.textPrimary; font.pixelSize: 14 * AppTheme.textScale }
}
