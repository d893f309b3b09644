import QtQuick
import QtQuick.Controls
import Zolvani

// The page on which a student watches one class: the video on a black band
// with the class chrome or the live chat below it (portrait), or the video
// filling the window with an optional dark side panel (landscape). It asks
// before leaving and reports the watch time while it is open.
Item {
    id: screen
    objectName: "videoPlayerScreen"

    property string courseName: ""
    property string courseId: ""
    property string className: ""
    property string classId: ""
    property string videoUrl: ""
    property bool isChat: false
    property bool isDemo: false
    property bool isLive: false
    property bool isScreenMode: false
    property bool isMarkedAsComplete: false
    // The study-plan batch the class belongs to, when it belongs to one: the
    // class is rated within it when it has no course.
    property string practiceBatchId: ""
    property var classPdfs: []
    // The opener's callback for a completion mark changed here.
    property var onMarkAsCompleteChanged
    property var initialPosition
    property var classDate
    // Only the first class is offered as "Up next".
    property var nextClassList
    readonly property var upNext: screenState.upNext
    onNextClassListChanged: screenState.setNextClassList(nextClassList)
    property var zvRouteKey: 0

    // A class that cannot play (its reason on the player) has no place to
    // lose: back leaves at once.
    readonly property bool playerFailed: playerKey !== null && playerKey.cannotPlay
    readonly property bool confirmBeforeLeaving: className !== "" && !playerFailed
    readonly property string videoId: screenState.watchUrl(videoUrl)
    readonly property bool isYoutubeVideo: screenState.isYoutubeUrl(videoUrl)
    readonly property bool playbackDenied: screenState.playbackDenied
    readonly property string classTitle: screenState.classTitle(className)
    readonly property string courseTitle: screenState.classTitle(courseName)
    // The page's own theme, also inside the always-dark side panel.
    readonly property bool isLightTheme: !AppColors.dark
    readonly property bool landscape: !screenState.isPortrait
    readonly property bool hasClassPdfs: screenState.hasClassPdfs
    readonly property int classTestCount: ChatProvider.testList !== undefined ? ChatProvider.testList.length : 0
    property bool transitionComplete: false
    // What the notes and tests panels are given: the class, the student, the
    // playback element's state (position, seek, screenshot) and the course.
    readonly property var playerKey: playerLoader.item ? playerLoader.item.state_ : null
    readonly property string userId: screenState.userId
    // Both notes panels share it, so notes loaded once survive a layout switch.
    readonly property ClassNotesHolder notesHolder: ClassNotesHolder {}

    VideoPlayerScreenState {
        id: screenState
        classId: screen.classId
        courseId: screen.courseId
        isChat: screen.isChat
        isDemo: screen.isDemo
        isLive: screen.isLive
        hasPdfs: screen.classPdfs !== undefined && screen.classPdfs !== null && screen.classPdfs.length > 0
        hasTests: screen.classTestCount > 0
        player: screen.playerKey
        classPdfs: screen.classPdfs
        courseName: screen.courseName
        classDate: screen.classDate instanceof Date ? screen.classDate : new Date(NaN)
    }

    WatchProgressTracker {
        id: watchProgress
        objectName: "watchProgressTracker"
        classId: screen.classId
        courseId: screen.courseId
        isLive: screen.isLive
        hasBeenLive: screenState.hasBeenLive
        player: screen.playerKey
        isMarkedComplete: screen.isMarkedAsComplete
        markAsCompleteCallback: screen.onMarkAsCompleteChanged
    }

    Component.onCompleted: {
        screenState.begin()
        screenState.setNextClassList(screen.nextClassList)
        if (!screen.isYoutubeVideo) screenState.prefetchPlayback()
        watchProgress.start()
        screenState.listenToChat(ChatProvider)
        screenState.loadRoomState()
        Qt.callLater(screenState.startChat)
    }
    // The page's own closing leaves its room and sends the last watch period
    // (the page lifecycle of screenState and watchProgress).

    Timer { interval: 600; running: true; onTriggered: screen.transitionComplete = true }
    StackView.onActivated: screen.transitionComplete = true

    PopScope {
        canPop: !screen.landscape && !screenState.isPdfPanelOpen && (!screen.confirmBeforeLeaving || screenState.isLeaving)
        onPopRefused: {
            if (screenState.isPdfPanelOpen) screenState.closePdfPanel()
            else if (screen.landscape) screenState.toggleScreenRotation()
            else if (screen.confirmBeforeLeaving) screen.openConfirmationDialog()
        }
    }
    // Escape leaves the landscape layout before it asks to leave the page.
    Shortcut {
        sequence: "Escape"
        enabled: screen.visible
        onActivated: screen.landscape ? screenState.toggleScreenRotation() : AppRouter.maybePop()
    }

    // The "Class PDF" tile: the one PDF opens at once, several are listed.
    function onClassPdfTapped() {
        if (screenState.onClassPdfTapped()) openPdfListSheet()
    }
    function openPdfListSheet() { ZvSheets.show(screen, pdfListSheet, {}, {}) }

    PdfOpeningDialog { shown: screenState.pdfMinting }

    Component {
        id: pdfListSheet
        Column {
            id: sheetContent
            objectName: "classPdfListSheet"
            width: parent ? parent.width : 360
            ZvSheetHeader { width: parent.width; title: "Class PDF"; subtitle: screen.classTitle; showClose: true }
            Item { width: 1; height: 16 }
            ClassPdfList {
                width: parent.width
                pageState: screenState
                // The sheet goes first, then the PDF opens.
                onOpenRow: row => {
                    const s = ZvKit.sheetOf(sheetContent)
                    if (s) s.done(undefined)
                    screenState.openPdfRow(row)
                }
            }
        }
    }

    function openConfirmationDialog() {
        if (screenState.isLeaving) return
        ZvSheets.confirm(screen, "Leave the class?",
                         screen.isLive ? "The class goes on without you. You can join again from the course."
                                       : "You can pick up where you left off later.",
                         "Leave", "Keep watching", {}, function(leave) {
            if (!leave || screenState.isLeaving) return
            screenState.markLeaving()
            leaveTimer.start()
        })
    }
    Timer { id: leaveTimer; interval: 300; onTriggered: AppRouter.maybePop() }

    // The opener plays the next class when the page closes with this result.
    function openNextClass() { AppRouter.pop("openNext") }

    Rectangle {
        anchors.fill: parent
        objectName: "videoPlayerBackground"
        color: screen.landscape ? "black" : (AppColors.dark ? "#0E0E10" : "#F7F6F3")
    }

    readonly property real sidePanelWidth: screenState.sidePanelWidth(width, 0)
    // A PDF open in portrait shares the page with the video: beside it when
    // there is the room, else below it.
    readonly property bool pdfOpen: screenState.isPdfPanelOpen && !screen.landscape
    readonly property var pdfSplit: screenState.pdfSplit(width, height)
    readonly property bool pdfBeside: pdfOpen && pdfSplit.wide
    readonly property real playerColumnWidth: pdfBeside ? pdfSplit.playerWidth : width
    readonly property real playerAreaWidth: screen.landscape && screenState.isSidePanelShowing ? width - sidePanelWidth : playerColumnWidth
    readonly property real videoHeight: playerColumnWidth * 9 / 16
    readonly property real playerAreaHeight: screen.landscape ? height
        : Math.min(videoHeight, height * (pdfBeside ? 1 : 0.55)) + (screen.isYoutubeVideo ? 44 : 0)

    Rectangle {
        objectName: "pdfPlayerColumn"
        visible: screen.pdfBeside
        width: screen.playerColumnWidth
        height: screen.height
        color: "black"
    }

    // The player area: the room's status, or the video once the page is in place.
    Rectangle {
        id: playerArea
        objectName: "playerArea"
        x: 0; y: screen.pdfBeside ? Math.max(0, (screen.height - height) / 2) : 0
        width: screen.playerAreaWidth
        height: screen.playerAreaHeight
        color: "black"

        Column {
            objectName: "roomStatusView"
            anchors.centerIn: parent
            visible: screenState.roomMessage !== ""
            spacing: 8
            ZvSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: screenState.roomStatus !== "ended"
                color: "white"
            }
            Text {
                objectName: "roomStatusText"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, playerArea.width - 32)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: screenState.roomMessage
                color: "white"
                font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale
            }
        }

        Loader {
            id: playerLoader
            anchors.fill: parent
            active: screen.transitionComplete && screenState.roomMessage === ""
            opacity: screenState.isLeaving ? 0 : 1
            Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 250 } }
            sourceComponent: AppropriateVideoPlayer {
                objectName: "classVideoPlayer"
                classId: screen.classId
                courseId: screen.courseId
                videoUrl: screen.videoId
                isPortrait: screenState.isPortrait
                isLive: screen.isLive
                playerHeight: screen.videoHeight
                showFingerprint: true
                fullscreenHandled: true
                hostHandlesFullscreen: true
                initialPositionMs: typeof screen.initialPosition === "number" ? screen.initialPosition : -1
                onPaused: watchProgress.saveProgressOnPause()
                onCaughtUp: screenState.onCaughtUp()
                onPlaybackError: (status, message) => screenState.onPlaybackError(status)
                onToggleFullscreen: portrait => screenState.toggleScreenRotation()
            }
        }

        // Back: pops the page in portrait (through the leave question), leaves landscape otherwise.
        // A button, so Tab reaches it with its ring and Enter or Space acts.
        AbstractButton {
            objectName: "playerBackButton"
            x: 8; y: 8; width: 36; height: 36
            padding: 0
            focusPolicy: Qt.StrongFocus
            TapKeys.onTapped: clicked()
            Accessible.role: Accessible.Button
            Accessible.name: "Back"
            HoverHandler { cursorShape: Qt.PointingHandCursor }
            background: Rectangle { radius: 18; color: Qt.rgba(0, 0, 0, 0.5) }
            contentItem: Text {
                text: "arrow_back"; font.family: "Material Icons Round"; font.pixelSize: 20; color: "white"
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            }
            onClicked: screen.landscape ? screenState.toggleScreenRotation() : AppRouter.maybePop()
            ZvFocusRing { cornerRadius: 18 }
        }

        PlayerPillButton {
            objectName: "sidePanelOpenButton"
            visible: screen.landscape && !screenState.isSidePanelShowing && screen.classId !== ""
            anchors { top: parent.top; right: parent.right; margins: 8 }
            height: 36
            fill: Qt.rgba(0, 0, 0, 0.5)
            AppTheme.forced: AppTheme.Dark
            icon: screen.isChat ? "chat_bubble_outline" : "sticky_note_2"
            label: screen.isChat ? "Chat" : "Notes"
            Accessible.name: screen.isChat ? "Open chat" : "Open notes"
            onTapped: screenState.setSidePanelShowing(true)
        }
    }

    // Portrait: the class chrome, or for a chat class the Chat / "Notes & more" switch.
    Item {
        id: portraitPanel
        objectName: "portraitPanel"
        visible: !screen.landscape && !screen.pdfOpen
        // Resized for an on-screen keyboard, so the chat field stays above it.
        anchors { top: playerArea.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: screenState.keyboardHeight }

        Column {
            id: portraitHead
            // Folded away while typing, so the messages keep the room.
            visible: screen.isChat && !screenState.keyboardVisible
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 18; topMargin: 12 }
            spacing: 12
            PlayerClassTitle { width: parent.width; title: screen.classTitle; visible: screen.classTitle !== "" }
            PlayerSegmentedControl {
                objectName: "portraitSegments"
                width: parent.width
                segments: [{icon: "chat_bubble_outline", label: "Chat"}, {icon: "sticky_note_2", label: "Notes & more"}]
                selectedIndex: screenState.showChat ? 0 : 1
                onChanged: index => screenState.showChat = index === 0
            }
        }
        Item {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; top: portraitHead.visible ? portraitHead.bottom : parent.top; topMargin: portraitHead.visible ? 8 : 0 }
            LiveChatPanel {
                objectName: "portraitChat"
                anchors.fill: parent
                anchors.margins: 12
                visible: screen.isChat && screenState.showChat
                classId: screen.classId
                isLightTheme: screen.isLightTheme
                screenState: screenState
            }
            ClassChrome {
                anchors.fill: parent
                visible: !screen.isChat || !screenState.showChat
                screen: screen
                progress: watchProgress
                showTitle: !screen.isChat
            }
        }
    }

    // The PDF beside or below the video; a new address is a new panel.
    Rectangle {
        id: pdfArea
        objectName: "pdfArea"
        visible: screen.pdfOpen
        x: screen.pdfBeside ? screen.playerColumnWidth : 0
        y: screen.pdfBeside ? 0 : playerArea.height
        width: screen.width - x
        height: screen.height - y
        color: AppColors.dark ? "#0F1422" : "white"
        Repeater {
            model: screenState.isPdfPanelOpen ? [screenState.pdfPanel] : []
            PdfViewerBottomSheetWidget {
                required property var modelData
                width: pdfArea.width
                height: pdfArea.height
                background: pdfArea.color
                pdfUrl: modelData.url
                title: modelData.title
                pdfId: modelData.pdfId !== "" ? modelData.pdfId : undefined
                dark: AppColors.dark
                courseLabel: screenState.courseLabel
                uploadedAt: screen.classDate
                // After the tap has been handled: closing removes this very panel.
                onClose: Qt.callLater(screenState.closePdfPanel)
                onOpenFullScreen: Qt.callLater(screenState.openPdfPanelFullScreen)
            }
        }
    }

    // Landscape: the side panel, always dark.
    Rectangle {
        id: sidePanel
        objectName: "sidePanel"
        AppTheme.forced: AppTheme.Dark
        visible: screen.landscape && screenState.isSidePanelShowing
        // Lifted by an on-screen keyboard.
        anchors { top: parent.top; bottom: parent.bottom; right: parent.right; bottomMargin: screenState.keyboardHeight }
        width: screen.sidePanelWidth
        color: "#131316"
        readonly property var tabs: screenState.sidePanelTabs
        readonly property var tabLabels: ({chat: "Chat", notes: "Notes", test: "Test", pdf: "PDF"})
        readonly property var tabIcons: ({chat: "chat_bubble_outline", notes: "sticky_note_2", test: "quiz", pdf: "picture_as_pdf"})

        Row {
            id: sideHeader
            objectName: "sidePanelHeader"
            anchors { top: parent.top; left: parent.left; right: parent.right; margins: 10 }
            visible: !screenState.keyboardVisible
            height: visible ? implicitHeight : 0
            spacing: 8
            PlayerSegmentedControl {
                objectName: "sidePanelTabs"
                width: parent.width - closeSide.width - 8
                segments: sidePanel.tabs.map(t => ({icon: sidePanel.tabIcons[t], label: sidePanel.tabLabels[t]}))
                selectedIndex: Math.max(0, sidePanel.tabs.indexOf(screenState.sidePanelTab))
                onChanged: index => screenState.selectSidePanelTab(sidePanel.tabs[index])
            }
            Rectangle {
                id: closeSide
                objectName: "sidePanelClose"
                width: 38; height: 38; radius: 19
                color: "#2A2A2E"
                Text { anchors.centerIn: parent; text: "close"; font.family: "Material Icons Round"; font.pixelSize: 18; color: "#F5F3EE" }
                MouseArea { anchors.fill: parent; onClicked: screenState.setSidePanelShowing(false) }
            }
        }
        readonly property string shownTab: tabs.indexOf(screenState.sidePanelTab) >= 0 ? screenState.sidePanelTab : (tabs.length ? tabs[0] : "")
        Item {
            anchors { top: sideHeader.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10 }
            LiveChatPanel {
                objectName: "sideChat"
                anchors.fill: parent
                visible: sidePanel.shownTab === "chat"
                classId: screen.classId
                isLightTheme: screen.isLightTheme
                landscape: true
                screenState: screenState
            }
            Flickable {
                objectName: "notesTabSlot"
                anchors.fill: parent
                visible: sidePanel.shownTab === "notes"
                clip: true
                contentHeight: sideNotes.height
                NotesTabVideoPlayerScreen {
                    id: sideNotes
                    objectName: "sideNotesPanel"
                    width: parent.width
                    classId: screen.classId
                    userId: screen.userId
                    playerKey: screen.playerKey
                    isYoutube: screen.isYoutubeVideo
                    collapsible: false
                    notesHolder: screen.notesHolder
                }
            }
            Flickable {
                objectName: "pdfTabSlot"
                anchors.fill: parent
                visible: sidePanel.shownTab === "pdf"
                clip: true
                contentHeight: sidePdfs.height
                ClassPdfList {
                    id: sidePdfs
                    width: parent.width
                    pageState: screenState
                    onOpenRow: row => screenState.openPdfRow(row)
                }
            }
            TestTabVideoPlayerScreen {
                objectName: "testTabSlot"
                anchors.fill: parent
                visible: sidePanel.shownTab === "test"
                courseId: screen.courseId
                tests: ChatProvider.testList
            }
        }
    }
}
