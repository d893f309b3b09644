import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Zolvani

// The full-screen PDF reader. It asks the PDF download manager for a local
// file, shows the download meanwhile, and then the document under an app bar
// that slides away while the reader scrolls down.
Item {
    id: screen
    objectName: "pdfViewScreen"
    property var zvRouteKey: 0

    property string pdfUrl
    property var title
    property bool allowDownload: false
    property var practiceBatchPdfId
    property var savedDownloadKey
    property var pdfId
    property var accessSource
    property bool allowOfflineDownload: true
    property string courseLabel: ""
    property var uploadedAt

    readonly property alias reader: reader
    readonly property bool showsFile: reader.session.body === "file"
    readonly property real barHeight: 56

    PdfViewScreenState {
        id: reader
        objectName: "pdfViewScreenState"
        pdfUrl: screen.pdfUrl
        title: screen.title
        allowDownload: screen.allowDownload
        practiceBatchPdfId: screen.practiceBatchPdfId
        savedDownloadKey: screen.savedDownloadKey
        pdfId: screen.pdfId
        accessSource: screen.accessSource
        allowOfflineDownload: screen.allowOfflineDownload
        courseLabel: screen.courseLabel
        uploadedAt: screen.uploadedAt
        onExportPlaceRequested: (path, name) => {
            saveDialog.selectedFile = saveDialog.currentFolder + "/" + encodeURIComponent(name) + ".pdf"
            saveDialog.open()
        }
    }
    Connections {
        target: reader.session
        function onPinned(key) { RevisionPrompts.showRevisionPrompt(screen, key, "", screen.title || "") }
        function onRemoveRequested() {
            ZvSheets.confirm(screen, "Remove from Downloads?",
                             "You can keep reading it now, but it may be cleared later to free up space.",
                             "Remove", "Cancel", {destructive: true},
                             function(yes) { if (yes) reader.session.removeFromDownloads() })
        }
    }
    readonly property bool dark: AppColors.dark
    onDarkChanged: reader.guard.useBrightness(dark)
    Component.onCompleted: {
        reader.guard.useBrightness(dark)
        reader.start()
    }

    FileDialog {
        id: saveDialog
        objectName: "pdfSaveDialog"
        title: "Save to device"
        fileMode: FileDialog.SaveFile
        defaultSuffix: "pdf"
        nameFilters: ["PDF (*.pdf)"]
        currentFolder: reader.saveFolder
        onAccepted: reader.exportPlaceChosen(selectedFile)
        onRejected: reader.exportPlaceChosen("")
    }

    Rectangle { anchors.fill: parent; color: AppColors.surface }

    Item {
        id: body
        objectName: "pdfViewBody"
        anchors.fill: parent
        // Only the document goes behind the bar.
        anchors.topMargin: screen.showsFile ? 0 : screen.barHeight

        Loader {
            id: viewer
            anchors.fill: parent
            active: screen.showsFile
            sourceComponent: PdfPagesView {
                source: reader.session.fileUrl
                guard: reader.guard
                params: reader.guard.params ? reader.guard.paramsWithInsets(reader.marginTop, reader.marginBottom) : null
            }
        }

        PdfOpenFailureView {
            visible: reader.session.body === "failure"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            failure: reader.session.failure
            canOpenInBrowser: reader.session.hasRemoteAddress
            canRetry: reader.session.canRetry
            onOpenInBrowser: reader.session.openInBrowser()
            onRetry: reader.session.retry()
        }

        SmallLoader {
            objectName: "pdfOpenSpinner"
            visible: reader.session.body === "spinner"
            anchors.centerIn: parent
            scale: 2
        }

        DownloadProgressView {
            objectName: "pdfDownloadProgress"
            visible: reader.session.body === "progress"
            anchors.centerIn: parent
            label: "Downloading PDF"
            received: reader.session.progress ? reader.session.progress.received : 0
            total: reader.session.progress && reader.session.progress.total > 0 ? reader.session.progress.total : undefined
        }
    }

    // The app bar; without a file it always shows in full.
    Item {
        id: barHolder
        objectName: "pdfAppBar"
        readonly property bool shown: reader.appBarVisible || !screen.showsFile
        width: parent.width
        height: screen.barHeight + 8
        clip: true
        Rectangle {
            id: bar
            width: parent.width
            height: screen.barHeight
            y: barHolder.shown ? 0 : -(screen.barHeight + 8)
            // Once slid away it takes no clicks meant for the page under it.
            visible: y > -(screen.barHeight + 8)
            Behavior on y {
                enabled: !ThemeSettings.reduceMotion
                NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
            }
            color: AppColors.containerColor
            // Elevation 4.
            Rectangle {
                anchors.top: parent.bottom
                width: parent.width; height: 4
                gradient: Gradient {
                    GradientStop { position: 0; color: AppColors.withOpacity("#000000", AppColors.dark ? 0.35 : 0.12) }
                    GradientStop { position: 1; color: "transparent" }
                }
            }

            Row {
                id: leading
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                ZvBackButton { objectName: "pdfBackButton"; onTap: AppRouter.maybePop() }
            }
            Text {
                objectName: "pdfTitle"
                anchors { left: leading.right; leftMargin: 8; right: actions.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                text: reader.displayTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: "Poppins"; font.pixelSize: 17 * AppTheme.textScale; font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            Row {
                id: actions
                anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                spacing: 2

                Loader {
                    objectName: "pdfRateHolder"
                    active: reader.hasRating
                    sourceComponent: FeedbackRateEntry {
                        objectName: "pdfRateEntry"
                        kind: reader.ratingKind
                        itemId: reader.ratingId
                        parentKind: reader.ratingParentKind
                        parentId: reader.ratingParentId
                        title: reader.displayTitle
                        builder: Component {
                            PdfReaderIconButton {
                                property var entry
                                objectName: "pdfRateButton"
                                tooltip: reader.ratingTooltip
                                glyph: entry && entry.rating > 0 ? "star" : "star_outline"
                                tint: entry && entry.rating > 0 ? "#F5A623" : AppColors.textPrimary
                                onTap: if (entry) entry.open()
                            }
                        }
                    }
                }
                PdfOfflineAction {
                    visible: reader.canSaveOffline
                    mode: reader.session.offlineAction
                    fraction: reader.session.offlineProgress
                    onTap: reader.session.offlineActionPressed()
                }
                PdfReaderIconButton {
                    objectName: "pdfSaveToDevice"
                    visible: reader.showSaveToDeviceButton
                    enabled: !reader.savingToDevice
                    tooltip: "Save to device"
                    glyph: reader.savingToDevice ? "" : "download"
                    onTap: reader.saveToDevice()
                    SmallLoader {
                        visible: reader.savingToDevice
                        anchors.centerIn: parent
                        scale: 1.25
                    }
                }
                PdfReaderIconButton {
                    id: overflow
                    objectName: "pdfOverflowMenu"
                    visible: reader.showOverflowMenu
                    enabled: !reader.savingToDevice
                    glyph: "more_vert"
                    onTap: ZvSheets.optionsMenu(overflow, [{icon: "save", title: "Save to device", value: "save_to_device"}],
                                                function(value) { if (value === "save_to_device") reader.saveToDevice() })
                }
            }
        }
    }
}
