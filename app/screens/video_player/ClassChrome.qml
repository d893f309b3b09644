import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zolvani

// Below the video in portrait: the class title, the streaming-site pill, the
// action tiles, the class-test card and the class notes.
Flickable {
    id: chrome
    objectName: "classChrome"
    required property Item screen
    required property WatchProgressTracker progress
    property bool showTitle: true
    readonly property bool showCompletionTile: screen.className !== "" && !screen.isLive
    readonly property bool showPdfTile: screen.hasClassPdfs
    readonly property bool showDownloadTile: classDownload.downloadable
    contentWidth: width
    contentHeight: column.implicitHeight + 32
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    Column {
        id: column
        x: 18
        width: chrome.width - 36
        spacing: 16
        Item { width: 1; height: 0 }
        PlayerClassTitle {
            width: parent.width
            visible: chrome.showTitle && chrome.screen.classTitle !== ""
            title: chrome.screen.classTitle
        }
        PlayerPillButton {
            objectName: "watchOnYoutubePill"
            visible: chrome.screen.isYoutubeVideo
            label: "Watch on YouTube"
            icon: "open_in_new"
            onTapped: BrandSettings.openURL(chrome.screen.videoId)
        }
        Row {
            id: tiles
            objectName: "playerActionTiles"
            visible: tileCount > 0
            width: parent.width
            spacing: 8
            readonly property int tileCount: (chrome.showCompletionTile ? 1 : 0) + (chrome.showPdfTile ? 1 : 0)
                                             + (chrome.showDownloadTile ? 1 : 0)
            readonly property real tileWidth: (width - spacing * Math.max(0, tileCount - 1)) / Math.max(1, tileCount)
            PlayerActionTile {
                objectName: "markDoneTile"
                visible: chrome.showCompletionTile
                width: tiles.tileWidth
                icon: "check_circle"
                iconFamily: chrome.progress.isMarkedComplete ? "Material Icons Round" : "Material Icons Outlined"
                label: chrome.progress.isMarkedComplete ? "Completed" : "Mark done"
                tone: chrome.progress.isMarkedComplete ? "green" : "off"
                onTapped: chrome.progress.toggleComplete()
            }
            PlayerActionTile {
                objectName: "downloadTile"
                visible: chrome.showDownloadTile
                width: tiles.tileWidth
                icon: classDownload.tileIcon
                label: classDownload.tileLabel
                tone: classDownload.tileTone
                onTapped: {
                    classDownload.openSheet()
                    let opened = null
                    opened = ZvSheets.show(chrome, downloadSheet, {close: function() { if (opened) opened.done(undefined) }},
                                           chrome.sheetFlags())
                }
            }
            PlayerActionTile {
                objectName: "classPdfTile"
                visible: chrome.showPdfTile
                width: tiles.tileWidth
                icon: "picture_as_pdf"
                label: "Class PDF"
                onTapped: chrome.screen.onClassPdfTapped()
            }
        }
        ZvListCard {
            objectName: "playerExtrasCard"
            visible: testRow.visible || ratingRow.visible
            width: parent.width
            ZvListRow {
                id: testRow
                objectName: "classTestRow"
                visible: chrome.screen.courseId !== "" && chrome.screen.classTestCount > 0
                glyph: "quiz"
                iconTint: "#2E6BCB"
                title: "Class test"
                subtitle: chrome.screen.classTestCount === 1 ? "1 test" : chrome.screen.classTestCount + " tests"
                isLast: !ratingRow.visible
                onTap: ZvSheets.show(chrome, classTestsSheet, {}, chrome.sheetFlags())
            }
            ZvListRow {
                id: ratingRow
                objectName: "classRatingRow"
                visible: classRating.wanted
                glyph: classRating.rated ? "star" : "star_border"
                iconTint: "#E8A500"
                title: classRating.title
                subtitle: classRating.subtitle
                isLast: true
                onTap: FeedbackSheets.show(chrome, "class",
                                           chrome.screen.classTitle !== "" ? chrome.screen.classTitle : chrome.screen.courseTitle,
                                           chrome.screen.classId, {parent: classRating.parent},
                                           function(saved) { classRating.takeSaved(saved) })
            }
        }
        NotesTabVideoPlayerScreen {
            objectName: "notesTabSlot"
            visible: chrome.screen.classId !== ""
            width: parent.width
            classId: chrome.screen.classId
            userId: chrome.screen.userId
            playerKey: chrome.screen.playerKey
            isYoutube: chrome.screen.isYoutubeVideo
            collapsible: true
            notesHolder: chrome.screen.notesHolder
        }
        PlayerSectionHeader {
            objectName: "upNextHeader"
            visible: chrome.screen.upNext.className !== undefined
            width: parent.width
            title: "Up next"
        }
        UpNextCard {
            visible: chrome.screen.upNext.className !== undefined
            width: parent.width
            item: chrome.screen.upNext
            onOpen: chrome.screen.openNextClass()
        }
    }

    ClassRatingState {
        id: classRating
        objectName: "classRatingState"
        classId: chrome.screen.classId
        courseId: chrome.screen.courseId
        practiceBatchId: chrome.screen.practiceBatchId
    }

    ClassDownloadState {
        id: classDownload
        objectName: "classDownloadState"
        classId: chrome.screen.classId
        className: chrome.screen.className
        courseName: chrome.screen.courseName
        courseId: chrome.screen.courseId
        classDate: chrome.screen.classDate ? chrome.screen.classDate : new Date(NaN)
        isLive: chrome.screen.isLive
        isYoutube: chrome.screen.isYoutubeVideo
        playbackDenied: chrome.screen.playbackDenied
        onInfo: (message) => MyWidget.showInfoSnackBar(chrome, message)
        onStarted: (classId, title) => RevisionPrompts.showRevisionPrompt(chrome, classId, "video", title)
    }

    Component {
        id: downloadSheet
        ClassDownloadSheet { download: classDownload }
    }

    // The player's sheets: at most 480 px, and 60 % of the window.
    function sheetFlags() {
        return {scroll: false, maxHeight: 480, maxFraction: 0.6}
    }
    Component {
        id: classTestsSheet
        // The list fills the sheet, which it asks to be as tall as its cap.
        Item {
            width: parent ? parent.width : 360
            implicitHeight: 480
            ColumnLayout {
                anchors.fill: parent
                spacing: 8
                ZvSheetHeader { Layout.fillWidth: true; title: "Class test"; subtitle: chrome.screen.classTitle; showClose: true }
                TestTabVideoPlayerScreen {
                    objectName: "testTabSlot"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    courseId: chrome.screen.courseId
                    tests: ChatProvider.testList
                }
            }
        }
    }
}
