import QtQuick

// Takes the PDF viewer's place in a build whose viewer screen has not landed:
// it holds the arguments the route hands its screen and nothing else.
Rectangle {
    objectName: "pdfViewerStandIn"
    color: "white"
    property var pdfUrl
    property var title
    property var allowDownload
    property var practiceBatchPdfId
    property var savedDownloadKey
    property var pdfId
    property var accessSource
    property var allowOfflineDownload
    property var courseLabel
    property var uploadedAt
}
