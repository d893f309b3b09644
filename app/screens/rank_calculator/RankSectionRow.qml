import QtQuick
import Zolvani

// One section of the sheet: its name, the answer counts, a bar of marks over
// the section's maximum and the marks. One line each, so every row is alike.
Item {
    id: section
    required property var row
    required property int index
    objectName: "rankSection" + index
    implicitHeight: lines.implicitHeight + 20
    Rectangle { visible: section.index > 0; width: parent.width; height: 1; color: AppColors.borderLight }
    Column {
        id: lines
        x: 14; y: 10
        width: parent.width - 28
        spacing: 4
        Item {
            width: parent.width; height: Math.max(sectionName.implicitHeight, sectionMarks.implicitHeight)
            Text { id: sectionName; width: parent.width - sectionMarks.implicitWidth - 12; elide: Text.ElideRight; textFormat: Text.PlainText; text: section.row.name; color: AppColors.textPrimary; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.DemiBold }
            Text { id: sectionMarks; anchors.right: parent.right; text: section.row.marks; textFormat: Text.PlainText; color: AppColors.textPrimary; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold }
        }
        Text { width: parent.width; elide: Text.ElideRight; text: section.row.counts; textFormat: Text.PlainText; color: AppColors.textSecondary; font.pixelSize: 12 * AppTheme.textScale }
        Rectangle {
            // Kept in place without a maximum so that the rows stay alike.
            opacity: section.row.fill >= 0 ? 1 : 0
            width: parent.width; height: 4; radius: 2
            color: AppColors.dark ? "#1AFFFFFF" : "#ECEAE4"
            Rectangle { width: parent.width * Math.max(0, section.row.fill); height: parent.height; radius: 2; color: "#E8A500" }
        }
    }
}
