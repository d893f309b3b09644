import QtQuick
import Zolvani

// A book's free sample in the PDF reader, under "<title> · Sample", with
// neither saving nor an offline copy on offer. The reader's back leaves.
Rectangle {
    id: screen
    objectName: "sampleViewerScreen"
    property var zvRouteKey: 0
    property var book
    color: AppColors.backgroundColor

    SampleViewerBook { id: sample; book: screen.book }

    PdfViewScreen {
        objectName: "samplePdfView"
        anchors.fill: parent
        pdfUrl: sample.pdfUrl
        title: sample.title
        allowDownload: false
        allowOfflineDownload: false
        courseLabel: ""
    }
}
