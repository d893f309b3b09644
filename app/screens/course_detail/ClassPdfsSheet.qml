import QtQuick
import QtQuick.Layouts
import Zolvani

// The PDFs attached to one class, in the order the class lists them. A tap
// on a card or its chip opens that PDF; the sheet stays open underneath the
// viewer. As tall as its content, at most 70 % of the page.
ClassBottomSheet {
    id: sheet
    objectName: "classPdfsSheet"
    property var pageState
    readonly property var pdfs: pageState.classPdfs
    open: !!pdfs.open
    onCloseRequested: pageState.closeClassPdfs()
    heading: "Class PDF"
    classTitle: pdfs.title || ""
    classTitleName: "classPdfsTitle"
    // Only the cards in the sheet's window are made.
    ZvSizedRows {
        width: parent ? parent.width : 0
        scroller: sheet.scroller
        spacing: 10
        model: sheet.pdfs.rows || []
        heightOf: function() { return 64 }
        delegate: Rectangle {
            id: card
            required property int index
            required property var modelData
            objectName: "classPdfCard_" + (modelData.id || "")
            width: parent ? parent.width : 0
            implicitHeight: cardRow.implicitHeight + 24
            radius: 14
            color: AppColors.containerColor
            border.color: AppColors.containerBorderColor
            function openIt() { sheet.pageState.openClassPdf(sheet, card.modelData.id || "") }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: card.openIt()
            }
            RowLayout {
                id: cardRow
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
                spacing: 12
                Rectangle {
                    Layout.preferredWidth: 40; Layout.preferredHeight: 40; radius: 10
                    color: AppColors.tintRed
                    Text { anchors.centerIn: parent; text: "description"; font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.accentRed }
                }
                Text {
                    objectName: "classPdfName"
                    Layout.fillWidth: true
                    text: card.modelData.title || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                    font.pixelSize: 14; font.weight: Font.DemiBold
                    color: cd.ink
                }
                ActionChip {
                    objectName: "classPdfView_" + (card.modelData.id || "")
                    label: "View"
                    tone: cd.indigo
                    onTap: card.openIt()
                }
            }
        }
    }
}
