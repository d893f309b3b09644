import QtQuick
import Zolvani

// What a response-sheet link looks like, so the student knows which address
// to copy from the exam board's site.
Column {
    id: sheet
    objectName: "rankSampleLinkSheet"
    property string link
    width: parent ? parent.width : 0
    spacing: 14
    // Enter closes the sheet as "Got it" does.
    function acceptAction() { gotIt.tap() }

    ZvSheetHeader { width: sheet.width; title: "What the link looks like"; showClose: true }
    Rectangle {
        width: sheet.width
        height: sample.implicitHeight + 24
        radius: 10
        color: AppColors.softBg
        TextEdit {
            id: sample
            objectName: "rankSampleLink"
            x: 12; y: 12
            width: parent.width - 24
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.WrapAnywhere
            text: sheet.link
            color: AppColors.textPrimary
            font.pixelSize: 13 * AppTheme.textScale
            font.family: "monospace"
        }
    }
    Text {
        width: sheet.width
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: "Open your response sheet on the SSC or RRB website after logging in, and copy the address from the browser. Use the link to your own sheet: the score and ranks are worked out from it."
        color: AppColors.textSecondary
        font.pixelSize: 13 * AppTheme.textScale
    }
    ZvPrimaryButton {
        id: gotIt
        objectName: "rankSampleGotIt"
        width: sheet.width
        label: "Got it"
        onTap: { const s = ZvKit.sheetOf(sheet); if (s) s.done(undefined) }
    }
}
