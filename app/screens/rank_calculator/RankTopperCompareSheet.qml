import QtQuick
import Zolvani

// The student's marks beside a topper's, section by section.
Column {
    id: sheet
    objectName: "rankCompareSheet"
    property var holder
    readonly property var comparison: holder ? holder.comparison : ({})
    width: parent ? parent.width : 0
    spacing: 14
    // Enter closes the sheet as "Done" does.
    function acceptAction() { done.tap() }

    ZvSheetHeader { width: sheet.width; title: sheet.comparison.title || ""; subtitle: sheet.comparison.subtitle || ""; showClose: true }
    Item {
        width: sheet.width; height: 80
        visible: sheet.comparison.status === "loading"
        ZvSpinner { anchors.centerIn: parent }
    }
    Text {
        objectName: "rankCompareFailed"
        visible: sheet.comparison.status === "failed"
        width: sheet.width
        wrapMode: Text.WordWrap
        text: "We couldn't load the topper's sections. Please try again."
        color: AppColors.textSecondary
        font.pixelSize: 13 * AppTheme.textScale
    }
    Rectangle {
        visible: sheet.comparison.status === "done"
        width: sheet.width
        height: table.implicitHeight + 16
        radius: 12
        color: AppColors.containerColor
        border.color: AppColors.containerBorderColor
        Column {
            id: table
            x: 12; y: 8
            width: parent.width - 24
            readonly property real cell: 64
            Row {
                height: Math.max(32, childrenRect.height)
                Text { width: table.width - 2 * table.cell; anchors.verticalCenter: parent.verticalCenter; text: "Section"; color: AppColors.textSecondary; font.pixelSize: 12 * AppTheme.textScale }
                Text { width: table.cell; anchors.verticalCenter: parent.verticalCenter; horizontalAlignment: Text.AlignRight; text: "You"; color: AppColors.textSecondary; font.pixelSize: 12 * AppTheme.textScale }
                Text { width: table.cell; anchors.verticalCenter: parent.verticalCenter; horizontalAlignment: Text.AlignRight; text: "Topper"; color: AppColors.textSecondary; font.pixelSize: 12 * AppTheme.textScale }
            }
            Repeater {
                model: KeyedRowsModel { rows: sheet.comparison.rows || [] }
                Row {
                    required property var row
                    required property int index
                    objectName: "rankCompareRow" + index
                    height: Math.max(32, sectionCell.implicitHeight + 8)
                    Text {
                        id: sectionCell
                        width: table.width - 2 * table.cell; anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight; textFormat: Text.PlainText; text: row.section
                        color: AppColors.textPrimary; font.pixelSize: 13 * AppTheme.textScale; font.weight: row.total ? Font.Bold : Font.Normal
                    }
                    Text {
                        width: table.cell; anchors.verticalCenter: parent.verticalCenter; horizontalAlignment: Text.AlignRight
                        fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8
                        text: row.you; color: AppColors.textPrimary; font.pixelSize: 13 * AppTheme.textScale; font.weight: row.total ? Font.Bold : Font.Normal
                        textFormat: Text.PlainText
                    }
                    Text {
                        width: table.cell; anchors.verticalCenter: parent.verticalCenter; horizontalAlignment: Text.AlignRight
                        fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8
                        text: row.topper; color: AppColors.textPrimary; font.pixelSize: 13 * AppTheme.textScale; font.weight: row.total ? Font.Bold : Font.Normal
                        textFormat: Text.PlainText
                    }
                }
            }
        }
    }
    ZvPrimaryButton {
        id: done
        objectName: "rankCompareDone"
        width: sheet.width
        label: "Done"
        onTap: { const s = ZvKit.sheetOf(sheet); if (s) s.done(undefined) }
    }
}
