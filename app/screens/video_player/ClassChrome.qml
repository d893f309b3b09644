import QtQuick
import QtQuick.Controls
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
            readonly property int tileCount: (chrome.showCompletionTile ? 1 : 0)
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
        }
        ZvListCard {
            objectName: "playerExtrasCard"
            visible: chrome.screen.courseId !== "" && chrome.screen.classTestCount > 0
            width: parent.width
            ZvListRow {
                objectName: "classTestRow"
                glyph: "quiz"
                iconTint: "#2E6BCB"
                title: "Class test"
                subtitle: chrome.screen.classTestCount === 1 ? "1 test" : chrome.screen.classTestCount + " tests"
                isLast: true
                onTap: ZvSheets.show(chrome, classTestsSheet, {}, {scroll: false})
            }
        }
        // The class notes panel takes this place.
        Item {
            objectName: "notesTabSlot"
            visible: chrome.screen.classId !== ""
            width: parent.width
            height: childrenRect.height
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

    Component {
        id: classTestsSheet
        Column {
            width: parent ? parent.width : 360
            height: Math.min(480, (chrome.Window.window ? chrome.Window.window.height : 800) * 0.6)
            spacing: 8
            ZvSheetHeader { width: parent.width; title: "Class test"; subtitle: chrome.screen.classTitle; showClose: true }
            // The class tests panel takes this place.
            Item { objectName: "testTabSlot"; width: parent.width; height: parent.height - 60 }
        }
    }
}
