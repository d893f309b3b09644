import QtQuick
import Zolvani

// A class's PDF in the player's side panel, next to the running video: a
// compact header (title, pages and size, save for offline, full screen,
// close) over the document itself.
Item {
    id: panel
    objectName: "pdfViewerPanel"

    property string pdfUrl
    property string title
    property var pdfId
    property var accessSource
    property bool dark: false
    property string courseLabel: ""
    property var uploadedAt
    signal close()
    signal openFullScreen()

    readonly property alias panelState: panelState
    property color background: dark ? "#131316" : "#FFFFFF"
    readonly property color mainText: dark ? "#F5F3EE" : "#16140F"
    readonly property color secondaryText: dark ? "#A8A6A0" : "#6B6860"
    readonly property color line: dark ? "#2A2A2E" : "#E7E5E0"

    PdfViewerPanelState {
        id: panelState
        objectName: "pdfViewerPanelState"
        pdfUrl: panel.pdfUrl
        title: panel.title
        pdfId: panel.pdfId
        accessSource: panel.accessSource
        courseLabel: panel.courseLabel
        uploadedAt: panel.uploadedAt
    }
    onDarkChanged: panelState.guard.useBrightness(dark)
    Component.onCompleted: {
        panelState.guard.useBrightness(dark)
        panelState.start()
    }
    Connections {
        target: panelState.session
        function onPinned(key) { RevisionPrompts.showRevisionPrompt(panel, key, "pdf", panel.title || "") }
        function onRemoveRequested() {
            ZvSheets.confirm(panel, "Remove from Downloads?",
                             "You can keep reading it now, but it may be cleared later to free up space.",
                             "Remove", "Cancel", {destructive: true},
                             function(yes) { if (yes) panelState.session.removeFromDownloads() })
        }
    }

    Rectangle { anchors.fill: parent; color: panel.background }

    Item {
        id: header
        objectName: "pdfPanelHeader"
        width: parent.width
        height: 76
        // A quick downward flick on the header closes the panel.
        DragHandler {
            id: flick
            target: null
            xAxis.enabled: false
            property real lastVelocity: 0
            onCentroidChanged: if (active) lastVelocity = centroid.velocity.y
            onActiveChanged: if (!active && lastVelocity > 200) panel.close()
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            width: 36; height: 4; radius: 2
            color: panel.line
        }
        Row {
            x: 12
            y: 18
            width: parent.width - 24
            height: 48
            spacing: 10
            Rectangle {
                width: 40; height: 40; radius: 10
                anchors.verticalCenter: parent.verticalCenter
                color: panel.dark ? "#2A2A2E" : "#FDECEC"
                Text {
                    anchors.centerIn: parent
                    text: "picture_as_pdf"
                    font.family: "Material Icons Round"; font.pixelSize: 22
                    color: "#E5484D"
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 40 - buttons.width - 20
                Text {
                    objectName: "pdfPanelTitle"
                    width: parent.width
                    text: panel.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.DemiBold
                    color: panel.mainText
                }
                Text {
                    objectName: "pdfPanelDetails"
                    visible: panelState.details !== ""
                    width: parent.width
                    text: panelState.details
                    elide: Text.ElideRight
                    font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale
                    color: panel.secondaryText
                }
            }
            Row {
                id: buttons
                anchors.verticalCenter: parent.verticalCenter
                PdfOfflineAction {
                    mode: panelState.session.offlineAction
                    fraction: panelState.session.offlineProgress
                    tint: panel.mainText
                    onTap: panelState.session.offlineActionPressed()
                }
                PdfReaderIconButton {
                    objectName: "pdfPanelFullScreen"
                    glyph: "open_in_full"
                    tooltip: "Open in full screen"
                    tint: panel.mainText
                    onTap: panel.openFullScreen()
                }
                PdfReaderIconButton {
                    objectName: "pdfPanelClose"
                    glyph: "close"
                    tooltip: "Close"
                    tint: panel.mainText
                    onTap: panel.close()
                }
            }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: panel.line }
    }

    Item {
        objectName: "pdfPanelBody"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        readonly property string body: panelState.session.body

        Loader {
            anchors.fill: parent
            active: parent.body === "file"
            sourceComponent: PdfPagesView {
                source: panelState.session.fileUrl
                guard: panelState.guard
            }
        }
        PdfOpenFailureView {
            visible: parent.body === "failure"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 360)
            dark: panel.dark
            failure: panelState.session.failure
            canOpenInBrowser: panelState.session.hasRemoteAddress
            canRetry: panelState.session.canRetry
            onOpenInBrowser: panelState.session.openInBrowser()
            onRetry: panelState.session.retry()
        }
        SmallLoader {
            visible: parent.body === "spinner"
            anchors.centerIn: parent
            scale: 2
        }
        DownloadProgressView {
            objectName: "pdfPanelProgress"
            visible: parent.body === "progress"
            anchors.centerIn: parent
            label: "Downloading PDF"
            received: panelState.session.progress ? panelState.session.progress.received : 0
            total: panelState.session.progress && panelState.session.progress.total > 0
                   ? panelState.session.progress.total : undefined
        }
    }
}
