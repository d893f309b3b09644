import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zolvani

// The course page: banner or intro video, title block and today's class,
// the tab row and its bodies, and the sticky bar for progress and enrolment.
// One scrolling column below 900 px; from 900 px the header and the bar sit
// in a left pane beside the tabs.
Rectangle {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: page
    objectName: "newBatchDetailsPage"
    color: cd.surface
    property string courseId: ""
    property string courseName: ""
    property var initialTabIndex

    readonly property bool twoPane: width >= 900
    readonly property var course: pageState.course
    property bool introPlaying: false
    property bool introStarted: false
    property bool titleExpanded: false
    // Each step asks the Overview tab to bring its teachers into view.
    property int mentorsPing: 0

    NewBatchDetailsPageState {
        id: pageState
        courseId: page.courseId
        courseName: page.courseName
        initialTabIndex: page.initialTabIndex
        onToast: (kind, text) => {
            if (kind === "error") MyWidget.showErrorSnackBar(page, text)
            else if (kind === "success") MyWidget.showSuccessSnackBar(page, text)
            else MyWidget.showInfoSnackBar(page, text)
        }
        onRefreshDialogRequested: (classId, text) => refreshDialog.show(classId, text)
    }
    readonly property alias state_: pageState
    // The page comes in with its course rather than a spinner (a failure
    // brings it in when the host stops waiting).
    readonly property bool entryReady: pageState.loaded && pageContent.status === Loader.Ready

    Timer {
        id: introFallback
        interval: 8000
        onTriggered: page.introStarted = true
    }
    function playIntro() {
        page.introPlaying = true
        page.introStarted = false
        introFallback.restart()
    }

    // The page is made once its requests are out: the course is on its way
    // while the page is built, not asked for after it.
    property bool started: false
    Component.onCompleted: ZvKit.nextTurn(page, () => page.started = true)
    Loader {
        id: pageContent
        anchors.fill: parent
        active: page.started
        sourceComponent: Item {
            id: content
            // The lists end clear of the sticky bar, whatever it holds.
            readonly property real stickyClearance: page.twoPane || !stickyBar.visible ? 24 : stickyBar.height + 16
            // The rows stop short of the scroll button's column, so it never lies
            // over a row's chevron or tap area.
            readonly property real scrollButtonGutter: (page.twoPane ? !!wideLayout.item && wideLayout.item.scrollToggleShown : scrollToggle.shown) ? 56 : 0
            // The scroll view that holds the tab's body in the layout shown.
            readonly property Flickable tabScroller: page.twoPane ? (wideLayout.item ? wideLayout.item.scroller : null) : scroller

            // --- Pieces shared by both layouts

            Component {
                id: bannerComponent
                Item {
                    id: banner
                    clip: true
                    // Where the back and share buttons lie over the picture.
                    property real buttonTop: 10
                    property real buttonInset: 8
                    // Two layers: a new address loads under cover and then fades in
                    // over the old picture, so the catalogue's hint stays until the
                    // course's own banner is there.
                    property bool frontIsA: true
                    readonly property var front: frontIsA ? layerA : layerB
                    readonly property var back: frontIsA ? layerB : layerA
                    readonly property string wanted: pageState.bannerUrl
                    Component.onCompleted: layerA.url = wanted
                    onWantedChanged: sync()
                    function sync() {
                        if (wanted === front.url || (crossFade.running && wanted === back.url)) return
                        crossFade.stop()
                        if (front.url.length === 0 || wanted.length === 0) {
                            back.url = ""
                            front.url = wanted
                            front.opacity = 1
                            return
                        }
                        back.opacity = 0
                        back.z = front.z + 1
                        back.url = wanted
                        if (back.status === CachedNetworkImage.Ready) fadeIn()
                    }
                    function fadeIn() {
                        fadeInAnimation.target = back
                        fadeOutAnimation.target = front
                        ZvKit.play(crossFade)
                    }
                    function sample() {
                        const picture = front.picture
                        if (front.url.length > 0 && picture.status === CachedNetworkImage.Ready)
                            pageState.sampleBanner(picture, banner.width, banner.height, banner.buttonTop, banner.buttonInset)
                    }
                    onWidthChanged: sample()
                    ParallelAnimation {
                        id: crossFade
                        NumberAnimation { id: fadeInAnimation; property: "opacity"; to: 1; duration: 450; easing.type: Easing.OutCubic }
                        NumberAnimation { id: fadeOutAnimation; property: "opacity"; to: 0; duration: 450 }
                        onFinished: {
                            banner.frontIsA = !banner.frontIsA
                            banner.back.url = ""
                            banner.sample()
                        }
                    }
                    Component { id: noOverlay; Item { } }
                    Rectangle { anchors.fill: parent; z: -2; color: page.introPlaying ? "black" : cd.indigoSoft }
                    Image {
                        objectName: "bannerLogo"
                        anchors.centerIn: parent
                        // A picture that fails leaves the logo.
                        visible: banner.front.url.length === 0 || banner.front.status === CachedNetworkImage.Error
                        width: parent.width * 0.4; height: parent.height * 0.4
                        fillMode: Image.PreserveAspectFit
                        source: Utils.appLogo(AppColors.dark)
                    }
                    Item {
                        anchors.fill: parent
                        // While the intro runs the picture stays over it until it starts.
                        opacity: page.introPlaying && page.introStarted ? 0 : 1
                        Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 400; easing.type: Easing.OutCubic } }
                        ExtendedNetworkImage {
                            id: layerA
                            objectName: banner.frontIsA ? "bannerPicture" : "bannerIncoming"
                            anchors.fill: parent
                            fit: CachedNetworkImage.Cover
                            decodeWidth: Math.round(width * 2)
                            loadingComponent: noOverlay
                            errorComponent: noOverlay
                            onStatusChanged: if (status === CachedNetworkImage.Ready) { if (banner.back === layerA) banner.fadeIn(); else banner.sample() }
                        }
                        ExtendedNetworkImage {
                            id: layerB
                            objectName: banner.frontIsA ? "bannerIncoming" : "bannerPicture"
                            anchors.fill: parent
                            opacity: 0
                            fit: CachedNetworkImage.Cover
                            decodeWidth: Math.round(width * 2)
                            loadingComponent: noOverlay
                            errorComponent: noOverlay
                            onStatusChanged: if (status === CachedNetworkImage.Ready) { if (banner.back === layerB) banner.fadeIn(); else banner.sample() }
                        }
                    }
                    // While the intro plays from the keyboard the keys stay with
                    // it (Space pauses and plays, the arrows seek, Tab goes on
                    // from here), its ring showing, rather than nowhere once the
                    // play button hides.
                    FocusScope {
                        id: introKeys
                        objectName: "introPlayerFocus"
                        anchors.fill: parent
                        z: -1
                        property bool byKeys: false
                        readonly property bool visualFocus: activeFocus && byKeys
                        onActiveFocusChanged: if (!activeFocus) byKeys = false
                        function take() {
                            byKeys = true
                            forceActiveFocus(Qt.TabFocusReason)
                        }
                        Loader {
                            anchors.fill: parent
                            focus: true
                            active: page.introPlaying
                            sourceComponent: AppropriateVideoPlayer {
                                focus: true
                                classId: page.course.introId || ""
                                courseId: page.courseId
                                videoUrl: page.course.introUrl || ""
                                onStarted: page.introStarted = true
                                // The reason it cannot play shows at once, not behind the banner.
                                onCannotPlayChanged: if (cannotPlay) page.introStarted = true
                                onPlaybackError: (status, message) => {
                                    page.introStarted = true
                                    if (status === 403 || status === 404) {
                                        // The intro's address went stale: back to the banner with a fresh record.
                                        const hadKeys = introKeys.activeFocus
                                        page.introPlaying = false
                                        page.introStarted = false
                                        // The keys go back to the play button that shows again.
                                        if (hadKeys) introPlay.forceActiveFocus(Qt.TabFocusReason)
                                        pageState.refreshCourse()
                                    }
                                }
                            }
                        }
                        // Inside the banner, which clips what lies beyond it.
                        ZvFocusRing { control: introKeys; cornerRadius: 0; anchors.margins: 2 }
                    }
                    // Keeps the buttons readable at the top and the picture's foot calm.
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; top: parent.top }
                        height: 56
                        visible: !page.introPlaying
                        gradient: Gradient {
                            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.55) }
                            GradientStop { position: 1; color: "transparent" }
                        }
                    }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 84
                        visible: !page.introPlaying
                        gradient: Gradient {
                            GradientStop { position: 0; color: "transparent" }
                            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.45) }
                        }
                    }
                    Rectangle {
                        objectName: "introLoading"
                        visible: page.introPlaying && !page.introStarted
                        anchors.centerIn: parent
                        width: 60; height: 60; radius: 30
                        color: Qt.rgba(0, 0, 0, 0.55)
                        border.width: 2; border.color: Qt.rgba(1, 1, 1, 0.85)
                        ZvSpinner { anchors.centerIn: parent; size: 28; color: "white" }
                    }
                    // A Tab stop: Enter or Space plays the intro like a click.
                    ZvHeaderButton {
                        id: introPlay
                        objectName: "introPlayButton"
                        visible: !!page.course.hasIntro && !page.introPlaying
                        anchors.centerIn: parent
                        width: 60; height: 60
                        ringRadius: 30
                        semanticLabel: "Play intro video"
                        onTap: {
                            const byKeys = activeFocus
                            page.playIntro()
                            if (byKeys) introKeys.take()
                        }
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        // Fades in the first time it shows.
                        opacity: 0
                        onVisibleChanged: if (visible && opacity === 0) ZvKit.play(appear)
                        Component.onCompleted: if (visible) ZvKit.play(appear)
                        NumberAnimation on opacity { id: appear; running: false; to: 1; duration: 450 }
                        Rectangle {
                            anchors.fill: parent
                            radius: 30
                            color: Qt.rgba(0, 0, 0, introPlay.pressed ? 0.7 : 0.55)
                            border.width: 2; border.color: Qt.rgba(1, 1, 1, 0.85)
                            Text { anchors.centerIn: parent; text: "play_arrow"; font.family: "Material Icons Round"; font.pixelSize: 38; color: "white"; Accessible.ignored: true }
                        }
                    }
                }
            }

            Component {
                id: headerComponent
                Column {
                    id: header
                    spacing: 10
                    topPadding: 14
                    bottomPadding: 8
                    readonly property real innerWidth: width - 40
                    // Pill
                    Rectangle {
                        x: 20
                        visible: page.course.enrolled || (page.course.pill || "").length > 0
                        implicitWidth: pillRow.implicitWidth + 16; implicitHeight: 24; radius: 12
                        color: page.course.enrolled ? cd.greenSoft : cd.indigoSoft
                        Row {
                            id: pillRow
                            anchors.centerIn: parent
                            spacing: 4
                            Text { visible: !!page.course.enrolled; text: "verified_user"; font.family: "Material Icons Round"; font.pixelSize: 13; color: cd.green; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                objectName: "coursePill"
                                text: page.course.enrolled ? page.course.enrolledText : (page.course.pill || "")
                                textFormat: Text.PlainText
                                font.pixelSize: 11; font.weight: Font.Bold
                                color: page.course.enrolled ? cd.green : cd.indigo
                            }
                        }
                    }
                    Text {
                        id: titleText
                        objectName: "courseTitle"
                        x: 20; width: header.innerWidth
                        text: page.course.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: page.titleExpanded ? 100 : 2
                        elide: Text.ElideRight
                        font.pixelSize: 22; font.weight: Font.Bold
                        color: cd.ink
                    }
                    Text {
                        objectName: "titleToggle"
                        x: 20
                        visible: titleText.truncated || page.titleExpanded
                        text: page.titleExpanded ? "Show less \u2303" : "Show full title \u2304"
                        textFormat: Text.PlainText
                        font.pixelSize: 12; font.weight: Font.DemiBold
                        color: cd.indigo
                        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: page.titleExpanded = !page.titleExpanded }
                    }
                    RowLayout {
                        x: 20; width: header.innerWidth
                        spacing: 8
                        Row {
                            Layout.fillWidth: true
                            spacing: 6
                            clip: true
                            Text {
                                objectName: "teacherLine"
                                anchors.verticalCenter: parent.verticalCenter
                                textFormat: Text.StyledText
                                text: "with <b>" + ZvKit.escaped(page.course.teacher || "") + "</b>"
                                font.pixelSize: 13
                                color: cd.ink2
                                // The teachers are shown on the Overview tab.
                                MouseArea {
                                    anchors.fill: parent
                                    enabled: page.course.teacherCount > 0
                                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                                    onClicked: {
                                        pageState.selectTabId(0)
                                        page.mentorsPing++
                                    }
                                }
                            }
                            Rectangle {
                                visible: (page.course.moreTeachers || "").length > 0
                                anchors.verticalCenter: parent.verticalCenter
                                implicitWidth: more.implicitWidth + 10; implicitHeight: 20; radius: 10
                                color: cd.indigoSoft
                                Text { id: more; anchors.centerIn: parent; text: page.course.moreTeachers || ""; textFormat: Text.PlainText; font.pixelSize: 11; color: cd.indigo }
                            }
                        }
                        Rectangle {
                            id: timeTableChip
                            objectName: "timeTableChip"
                            visible: !!page.course.hasTimeTable
                            implicitWidth: ttRow.implicitWidth + 16; implicitHeight: 28; radius: 14
                            color: cd.indigoSoft
                            Row {
                                id: ttRow
                                anchors.centerIn: parent; spacing: 4
                                Text { text: "event_note"; font.family: "Material Icons Round"; font.pixelSize: 15; color: cd.indigo }
                                Text { text: "Time Table"; font.pixelSize: 12; color: cd.indigo }
                            }
                            Accessible.role: Accessible.Button
                            Accessible.name: "Time Table"
                            // Reached by Tab and opened by Enter or Space, like a
                            // tap; the ring shows only then, since a tap never
                            // gives the chip focus.
                            activeFocusOnTab: visible
                            readonly property bool visualFocus: activeFocus
                            TapKeys.space: true
                            TapKeys.onTapped: open()
                            function open() { ZvSheets.show(page, timeTableSheet, {pageState: page.state_}, {}) }
                            ZvFocusRing { cornerRadius: 14 }
                            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: timeTableChip.open() }
                        }
                    }
                    // Today's suggested class, made when there is one.
                    Loader {
                        x: 20; width: header.innerWidth
                        active: !!pageState.suggestedClass.id
                        visible: active
                        sourceComponent: Column {
                            spacing: 8
                            Text {
                                objectName: "suggestedHeading"
                                text: pageState.suggestedClass.heading || ""
                                textFormat: Text.PlainText
                                font.pixelSize: 15; font.weight: Font.Bold
                                color: cd.ink
                            }
                            Rectangle {
                                objectName: "suggestedCard"
                                width: parent.width
                                height: suggested.implicitHeight + 8
                                radius: 14
                                color: AppColors.containerColor
                                border.color: AppColors.containerBorderColor
                                ClassRow {
                                    id: suggested
                                    width: parent.width
                                    anchors.verticalCenter: parent.verticalCenter
                                    item: pageState.suggestedClass
                                    divider: false
                                    courseId: pageState.courseId
                                    busy: pageState.busyClassId === (item.id || "")
                                    onWatch: (id) => pageState.watchClass(id)
                                    onToggleComplete: (id) => pageState.toggleComplete(id)
                                    onOpenTests: (id) => pageState.openClassTests(id, false)
                                    onOpenPdfs: (id) => pageState.openClassPdfs(id)
                                }
                            }
                        }
                    }
                }
            }

            Component {
                id: tabRowComponent
                Item {
                    implicitHeight: 12 + 48 + 1
                    Flickable {
                        id: tabFlick
                        anchors { left: parent.left; right: searchButton.left; bottom: divider.top; leftMargin: 12 }
                        height: 48
                        contentWidth: tabButtons.implicitWidth
                        flickableDirection: Flickable.HorizontalFlick
                        clip: true
                        Row {
                            id: tabButtons
                            height: parent.height
                            Repeater {
                                model: pageState.tabs
                                delegate: Item {
                                    id: tabButton
                                    objectName: "tabButton_" + modelData.id
                                    readonly property bool selected: pageState.currentIndex === index
                                    width: label.implicitWidth + 24; height: 48
                                    // Tab reaches each tab, Enter or Space shows it.
                                    activeFocusOnTab: true
                                    readonly property bool visualFocus: activeFocus
                                    Accessible.role: Accessible.PageTab
                                    Accessible.name: modelData.label
                                    TapKeys.space: true
                                    TapKeys.onTapped: pageState.currentIndex = index
                                    onActiveFocusChanged: if (activeFocus) tabFlick.contentX = Math.max(0, Math.min(x, Math.max(tabFlick.contentX, x + width - tabFlick.width)))
                                    ZvFocusRing { cornerRadius: 8; anchors.margins: 2 }
                                    Text {
                                        id: label
                                        anchors.centerIn: parent
                                        text: modelData.label
                                        textFormat: Text.PlainText
                                        font.pixelSize: 14; font.weight: parent.selected ? Font.Bold : Font.Medium
                                        color: parent.selected ? cd.ink : AppColors.textSecondary
                                    }
                                    Rectangle {
                                        visible: parent.selected
                                        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                                        width: label.implicitWidth; height: 3; radius: 1.5
                                        color: cd.ink
                                    }
                                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: pageState.currentIndex = index }
                                }
                            }
                        }
                    }
                    CircleIconButton {
                        id: searchButton
                        objectName: "courseSearchButton"
                        anchors { right: parent.right; rightMargin: 16; verticalCenter: tabFlick.verticalCenter }
                        glyph: "search"
                        tooltip: "Search"
                        onTap: searchSheet.active = true
                    }
                    Rectangle { id: divider; anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 20; rightMargin: 20 } height: 1; color: cd.hairline }
                }
            }

            Component {
                id: tabBodyComponent
                // A tab's body is at least as high as the page below the pinned tab row,
                // so switching tabs never makes the page too short for where it is
                // scrolled: the tab row stays under the pointer, also in the moment
                // between the body that goes and the one that comes.
                Item {
                    objectName: "courseTabBodySlot"
                    implicitHeight: Math.max(body.implicitHeight, page.twoPane ? 0 : scroller.height - 56 - 61)
                    Loader {
                        id: body
                        width: parent.width
                        readonly property int tabId: pageState.currentTabId
                        sourceComponent: tabId === 1 ? contentBody : tabId === 0 ? detailsBody : tabId === 3 ? testsBody
                                       : tabId === 4 ? coursesBody : tabId === 5 ? groupsBody : null
                    }
                }
            }
            Component {
                id: contentBody
                ContentTabBody {
                    pageState: page.state_
                    bottomClearance: content.stickyClearance
                    rightClearance: content.scrollButtonGutter
                    listScroller: content.tabScroller
                    topObstruction: page.twoPane ? 0 : 56 + 61
                    onOpenRecent: recentSheet.active = true
                }
            }
            Component { id: detailsBody; DetailsTabBody { pageState: page.state_; listScroller: content.tabScroller; bottomClearance: content.stickyClearance; mentorsPing: page.mentorsPing; topObstruction: page.twoPane ? 0 : 56 + 61 } }
            Component { id: testsBody; TestTabBody { pageState: page.state_; listScroller: content.tabScroller; bottomClearance: content.stickyClearance } }
            Component { id: coursesBody; SubCoursesTabBody { pageState: page.state_; bottomClearance: content.stickyClearance; listScroller: content.tabScroller } }
            Component { id: groupsBody; SupportGroupTabBody { pageState: page.state_; bottomClearance: content.stickyClearance; listScroller: content.tabScroller } }
            Component { id: timeTableSheet; TimeTableSheet {} }

            Component {
                id: stickyComponent
                Rectangle {
                    id: card
                    objectName: "stickyCard"
                    // The page scrolls beneath it: what blinks under it is not seen.
                    OnScreen.covers: true
                    radius: 16
                    readonly property bool certificateCard: !!pageState.certificateCard.shown
                    readonly property bool enrollCard: !certificateCard && !!page.course.needsEnroll
                    readonly property bool progressCard: !certificateCard && !enrollCard
                    readonly property string hint: pageState.progress.hint || ""
                    implicitHeight: progressCard && hint.length > 0 ? 94 : 76
                    color: AppColors.containerColor
                    border.color: certificateCard ? cd.green : AppColors.containerBorderColor
                    border.width: certificateCard ? 1.5 : 1
                    // Each card is made only while it is the one shown.
                    // Certificate
                    Loader {
                        anchors { fill: parent; margins: 14 }
                        active: card.certificateCard
                        sourceComponent: RowLayout {
                            objectName: "certificateCard"
                            spacing: 10
                            ColumnLayout {
                                Layout.fillWidth: true; spacing: 2
                                Text { text: "100% COMPLETE"; font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 0.6; color: cd.green }
                                Text {
                                    objectName: "certificateLine"
                                    Layout.fillWidth: true
                                    text: pageState.certificateCard.issued ? "Your certificate is ready" : "Claim your certificate"
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pixelSize: 14; font.weight: Font.Bold; color: cd.ink
                                }
                            }
                            // The card's tap for the keyboard (the card's mouse area covers it).
                            AbstractButton {
                                id: certificateButton
                                objectName: "certificateButton"
                                readonly property string label: pageState.certificateCard.issued ? "View" : "Get certificate"
                                implicitWidth: certRow.implicitWidth + 20; implicitHeight: 38
                                padding: 0
                                focusPolicy: Qt.TabFocus
                                Accessible.role: Accessible.Button
                                Accessible.name: label
                                TapKeys.onTapped: clicked()
                                onClicked: pageState.openCertificate()
                                background: Rectangle { radius: 19; color: cd.greenSoft }
                                contentItem: Item {
                                    Row {
                                        id: certRow
                                        anchors.centerIn: parent; spacing: 5
                                        Text { text: "emoji_events"; font.family: "Material Icons Round"; font.pixelSize: 16; color: cd.green; anchors.verticalCenter: parent.verticalCenter }
                                        Text { text: certificateButton.label; textFormat: Text.PlainText; font.pixelSize: 13; font.weight: Font.Bold; color: cd.green; anchors.verticalCenter: parent.verticalCenter }
                                        Text { text: "north_east"; font.family: "Material Icons Round"; font.pixelSize: 14; color: cd.green; anchors.verticalCenter: parent.verticalCenter }
                                    }
                                }
                                ZvFocusRing { cornerRadius: 19 }
                            }
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        visible: card.certificateCard
                        cursorShape: Qt.PointingHandCursor
                        onClicked: pageState.openCertificate()
                    }
                    // Progress
                    Loader {
                        anchors { fill: parent; margins: 14 }
                        active: card.progressCard
                        sourceComponent: ColumnLayout {
                            spacing: 8
                            RowLayout {
                                Layout.fillWidth: true
                                Text { text: "YOUR PROGRESS"; font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 0.6; color: cd.ink2 }
                                Item { Layout.fillWidth: true }
                                Text { objectName: "progressCount"; text: pageState.progress.count; textFormat: Text.PlainText; font.pixelSize: 12; color: cd.ink }
                            }
                            Rectangle {
                                Layout.fillWidth: true; height: 6; radius: 3; color: cd.amberSoft
                                Rectangle {
                                    objectName: "progressFill"
                                    property int percent: pageState.progress.percent
                                    width: parent.width * percent / 100; height: parent.height; radius: 3
                                    color: cd.amber
                                }
                            }
                            Text {
                                objectName: "certificateHint"
                                Layout.fillWidth: true
                                visible: card.hint.length > 0
                                text: card.hint
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: 12; color: AppColors.textSecondary
                            }
                        }
                    }
                    // Enrolment
                    Loader {
                        anchors { fill: parent; margins: 14 }
                        active: card.enrollCard
                        sourceComponent: RowLayout {
                            spacing: 10
                            ColumnLayout {
                                Layout.fillWidth: true; spacing: 2
                                Text { text: "FREE"; font.pixelSize: 13; font.weight: Font.Bold; color: cd.green }
                                Text { Layout.fillWidth: true; text: "Enroll to unlock every class"; elide: Text.ElideRight; font.pixelSize: 12; color: AppColors.textSecondary }
                            }
                            Rectangle {
                                objectName: "enrollButton"
                                implicitWidth: enrollRow.implicitWidth + 24; implicitHeight: 40; radius: 20
                                color: "#16A34A"
                                opacity: pageState.enrolling ? 0.7 : 1
                                Row {
                                    id: enrollRow
                                    anchors.centerIn: parent; spacing: 6
                                    ZvSpinner { visible: pageState.enrolling; size: 14; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                                    Text { visible: !pageState.enrolling; text: "lock_open"; font.family: "Material Icons Round"; font.pixelSize: 16; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                                    Text { text: "Enroll for free"; font.pixelSize: 13; font.weight: Font.Bold; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                                }
                                MouseArea { anchors.fill: parent; enabled: !pageState.enrolling; cursorShape: Qt.PointingHandCursor; onClicked: pageState.enroll() }
                            }
                        }
                    }
                }
            }

            // --- Single pane

            Flickable {
                id: scroller
                objectName: "coursePageScroll"
                visible: !page.twoPane
                anchors.fill: parent
                contentWidth: width
                contentHeight: singleColumn.implicitHeight
                // Dragging down past the top stretches the banner.
                boundsBehavior: Flickable.DragOverBounds
                readonly property real bannerHeight: width * 9 / 16
                // What takes the keyboard is scrolled into sight, its ring with it.
                // The banner moves at half the scroll's pace under the app bar: a
                // key stop in it brings the whole banner back instead.
                ZvKeysInSight { flickable: scroller; whole: bannerSlot }
                Column {
                    id: singleColumn
                    width: scroller.width
                    Item {
                        id: bannerSlot
                        width: parent.width; height: scroller.bannerHeight
                        readonly property real stretch: Math.max(0, -scroller.contentY)
                        readonly property real collapse: Math.min(Math.max(0, scroller.contentY), scroller.bannerHeight)
                        // Collapsing, the picture moves at half the scroll's pace.
                        clip: stretch === 0
                        Loader {
                            y: bannerSlot.collapse / 2 - bannerSlot.stretch
                            width: parent.width
                            height: scroller.bannerHeight + bannerSlot.stretch
                            sourceComponent: bannerComponent
                            active: !page.twoPane
                        }
                    }
                    Loader { width: parent.width; sourceComponent: headerComponent; active: !page.twoPane }
                    Loader { id: inlineTabs; width: parent.width; sourceComponent: tabRowComponent; active: !page.twoPane && pageState.loaded }
                    Loader { width: parent.width; sourceComponent: tabBodyComponent; active: !page.twoPane }
                }
            }
            // The tab row stays pinned under the app bar once it scrolls past.
            Rectangle {
                visible: !page.twoPane && pageState.loaded && scroller.contentY > inlineTabs.y - 56
                anchors { left: parent.left; right: parent.right }
                y: 56
                height: 61
                color: cd.surface
                Loader { anchors.fill: parent; sourceComponent: tabRowComponent; active: parent.visible }
            }
            // The app bar over the banner.
            Rectangle {
                visible: !page.twoPane
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 56
                readonly property bool collapsed: scroller.contentY > scroller.bannerHeight - 56
                color: collapsed ? cd.surface : "transparent"
                CircleIconButton {
                    objectName: "courseBack"
                    anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                    glyph: "arrow_back"
                    tone: parent.collapsed ? null : pageState.backTone
                    tooltip: "Back"
                    onTap: AppRouter.maybePop()
                }
                Text {
                    anchors { left: parent.left; right: parent.right; leftMargin: 56; rightMargin: 56; verticalCenter: parent.verticalCenter }
                    text: page.course.appBarTitle || ""
                    textFormat: Text.PlainText
                    opacity: scroller.contentY > scroller.bannerHeight + 64 ? 1 : 0
                    Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200 } }
                    font.pixelSize: 15; font.weight: Font.Bold
                    elide: Text.ElideRight
                    color: cd.ink
                }
                CircleIconButton {
                    objectName: "courseShare"
                    anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    glyph: "share"
                    tone: parent.collapsed ? null : pageState.shareTone
                    tooltip: "Share"
                    onTap: pageState.share()
                }
            }
            // Clear of the sticky bar; below the sheets, which are declared later.
            ScrollToTopBottomButton {
                id: scrollToggle
                visible: !page.twoPane && pageState.loaded && pageState.currentTabId === 1 && shown
                target: scroller
                anchors { right: parent.right; rightMargin: 16; bottom: parent.bottom; bottomMargin: Math.max(108, stickyBar.visible ? stickyBar.height : 0) + 16 }
            }
            Item {
                id: stickyBar
                objectName: "stickyBar"
                visible: !page.twoPane && pageState.loaded && pageState.stickyShown
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: (stickyLoader.item ? stickyLoader.item.implicitHeight : 76) + 40
                // The page's toasts (a refusal of "Enroll for free") stand above the
                // bar, so the button stays free for a second tap.
                ToastClearance { anchors.fill: parent }
                Rectangle {
                    anchors.fill: parent
                    gradient: Gradient {
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 0.3; color: cd.surface }
                    }
                }
                Loader {
                    id: stickyLoader
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
                    sourceComponent: stickyComponent
                    active: parent.visible
                }
            }

            // --- Two panes

            // Made for a window that is wide enough.
            Loader {
                id: wideLayout
                anchors.fill: parent
                active: page.twoPane
                sourceComponent: RowLayout {
                    readonly property alias scroller: wideScroller
                    readonly property bool scrollToggleShown: wideScrollToggle.shown
                    spacing: 0
                    ColumnLayout {
                        readonly property real paneWidth: Math.min(440, Math.max(340, page.width * 0.32))
                        // Its children fill it; the pane itself keeps its width.
                        Layout.fillWidth: false
                        Layout.minimumWidth: paneWidth
                        Layout.maximumWidth: paneWidth
                        Layout.preferredWidth: paneWidth
                        Layout.fillHeight: true
                        spacing: 0
                        Flickable {
                            id: leftScroller
                            Layout.fillWidth: true; Layout.fillHeight: true
                            contentHeight: leftColumn.implicitHeight
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            // The pane follows the keys too (a tall header pushes its foot out of view).
                            ZvKeysInSight { flickable: leftScroller }
                            Column {
                                id: leftColumn
                                width: parent.width
                                Item {
                                    width: parent.width; height: width * 9 / 16
                                    Loader {
                                        anchors.fill: parent
                                        sourceComponent: bannerComponent
                                        active: page.twoPane
                                        onLoaded: { item.buttonTop = 12; item.buttonInset = 12 }
                                    }
                                    CircleIconButton { objectName: "courseBackWide"; x: 12; y: 12; glyph: "arrow_back"; tone: pageState.backTone; tooltip: "Back"; onTap: AppRouter.maybePop() }
                                    CircleIconButton { objectName: "courseShareWide"; anchors.right: parent.right; anchors.rightMargin: 12; y: 12; glyph: "share"; tone: pageState.shareTone; tooltip: "Share"; onTap: pageState.share() }
                                }
                                Loader { width: parent.width; sourceComponent: headerComponent; active: page.twoPane }
                            }
                        }
                        Loader {
                            Layout.fillWidth: true
                            Layout.leftMargin: 12; Layout.rightMargin: 12; Layout.topMargin: 4; Layout.bottomMargin: 12
                            visible: active
                            active: page.twoPane && pageState.loaded && pageState.stickyShown
                            sourceComponent: stickyComponent
                        }
                    }
                    Rectangle { Layout.preferredWidth: 1; Layout.fillHeight: true; color: cd.hairline }
                    Item {
                        Layout.fillWidth: true; Layout.fillHeight: true
                        ColumnLayout {
                            anchors { top: parent.top; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
                            width: Math.min(parent.width, 900)
                            spacing: 0
                            Loader { Layout.fillWidth: true; sourceComponent: tabRowComponent; active: page.twoPane && pageState.loaded }
                            Item {
                                Layout.fillWidth: true; Layout.fillHeight: true
                                ZvSpinner { anchors.centerIn: parent; visible: !pageState.loaded; size: 28; color: cd.indigo }
                                Flickable {
                                    id: wideScroller
                                    anchors.fill: parent
                                    visible: pageState.loaded
                                    clip: true
                                    contentHeight: wideBody.implicitHeight + 12
                                    boundsBehavior: Flickable.StopAtBounds
                                    Loader { id: wideBody; y: 12; width: parent.width; sourceComponent: tabBodyComponent; active: page.twoPane }
                                }
                                ScrollToTopBottomButton {
                                    id: wideScrollToggle
                                    visible: page.twoPane && pageState.loaded && pageState.currentTabId === 1 && shown
                                    target: wideScroller
                                    anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
                                }
                            }
                        }
                    }
                }
            }

            // The course record did not come: say so instead of spinning.
            Rectangle {
                objectName: "courseLoadError"
                visible: pageState.loadFailed
                anchors.fill: parent
                color: cd.surface
                Loader {
                    anchors.fill: parent
                    active: pageState.loadFailed
                    sourceComponent: ZvLoadError {
                        error: "This course could not be loaded."
                        onRetry: pageState.retryLoad()
                    }
                }
                CircleIconButton {
                    anchors { left: parent.left; top: parent.top; margins: 10 }
                    glyph: "arrow_back"
                    tooltip: "Back"
                    onTap: AppRouter.maybePop()
                }
            }
        }
    }

    // --- Sheets and dialogs over the page

    Rectangle {
        anchors.fill: parent
        visible: pageState.sheetKind.length > 0 || recentSheet.active || searchSheet.active
        color: Qt.rgba(0, 0, 0, 0.4)
        MouseArea {
            anchors.fill: parent
            onClicked: {
                pageState.closeSheet()
                if (recentSheet.active) recentSheet.close()
                if (searchSheet.active) searchSheet.close()
            }
        }
    }
    // The three class sheets are resized by dragging their header, and closed
    // by pulling or flinging it down.
    HeaderDragSheet {
        objectName: "classesDragSheet"
        visible: pageState.sheetKind.length > 0
        width: Math.min(page.width, 720)
        height: page.height
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        sheetColor: "transparent"
        onCloseRequested: pageState.closeSheet()
        OnDemandLoader {
            anchors.fill: parent
            wanted: pageState.sheetKind.length > 0
            sourceComponent: ClassesSheet { pageState: page.state_ }
        }
    }
    HeaderDragSheet {
        objectName: "recentDragSheet"
        visible: recentSheet.active
        width: Math.min(page.width, 720)
        height: page.height
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        sheetColor: "transparent"
        onCloseRequested: recentSheet.close()
        Loader {
            id: recentSheet
            active: false
            anchors.fill: parent
            function close() {
                if (item) item.giveKeysBack()
                active = false
                pageState.loadClassCounts()
            }
            sourceComponent: RecentClassesBottomSheet {
                courseId: pageState.courseId
                onCloseRequested: recentSheet.close()
                onClassTapped: (classId) => pageState.watchSheetClass(sheetState, classId)
                onClassPdfTapped: (classId) => pageState.openSheetClassPdfs(sheetState, classId)
            }
        }
    }
    HeaderDragSheet {
        objectName: "searchDragSheet"
        visible: searchSheet.active
        width: Math.min(page.width, 720)
        height: page.height
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        sheetColor: "transparent"
        onCloseRequested: searchSheet.close()
        Loader {
            id: searchSheet
            active: false
            anchors.fill: parent
            function close() {
                if (item) item.giveKeysBack()
                active = false
            }
            sourceComponent: SearchClassesBottomSheet {
                courseId: pageState.courseId
                onCloseRequested: searchSheet.close()
                onClassTapped: (classId) => pageState.watchSheetClass(sheetState, classId)
                onClassPdfTapped: (classId) => pageState.openSheetClassPdfs(sheetState, classId)
                onEbookTapped: (row) => pageState.openSearchPdf(sheetState, row)
            }
        }
    }
    // The tests sheet may lie over the classes sheet it came from.
    Rectangle {
        objectName: "classTestsScrim"
        anchors.fill: parent
        z: 2
        visible: !!pageState.classTests.open
        color: Qt.rgba(0, 0, 0, 0.4)
        MouseArea { anchors.fill: parent; onClicked: pageState.closeClassTests() }
    }
    OnDemandLoader {
        z: 2
        width: Math.min(page.width, 720)
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        wanted: !!pageState.classTests.open
        sourceComponent: ClassTestsSheet { pageState: page.state_; maxHeight: page.height * 0.7 }
    }
    // The PDFs sheet may lie over the sheet whose class it came from.
    Rectangle {
        objectName: "classPdfsScrim"
        anchors.fill: parent
        z: 2
        visible: !!pageState.classPdfs.open
        color: Qt.rgba(0, 0, 0, 0.4)
        MouseArea { anchors.fill: parent; onClicked: pageState.closeClassPdfs() }
    }
    OnDemandLoader {
        z: 2
        width: Math.min(page.width, 720)
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        wanted: !!pageState.classPdfs.open
        sourceComponent: ClassPdfsSheet { pageState: page.state_; maxHeight: page.height * 0.7 }
    }
    // Popups, each in an item of its own: a Loader builds items only.
    OnDemandLoader {
        anchors.fill: parent
        wanted: pageState.busyText.length > 0
        sourceComponent: Item { ClassMarkingDialog { text: pageState.busyText } }
    }
    OnDemandLoader {
        anchors.fill: parent
        wanted: pageState.pdfOpener.busy
        sourceComponent: Item { PdfOpeningDialog { shown: pageState.pdfOpener.busy } }
    }
    // Built the first time a class that cannot open yet is tapped.
    Loader {
        id: refreshDialog
        anchors.fill: parent
        active: false
        function show(classId, text) {
            active = true
            // The keyboard goes back where it was, to the row built again in
            // its place (a refresh rebuilds the sheet's rows), or to the
            // nearest holder of it still shown.
            item.dialog.keysKept = ZvKit.keepKeys(item.dialog, item.dialog.keysKept)
            item.dialog.classId = classId
            item.dialog.text = text
            item.dialog.open()
        }
        sourceComponent: Item {
            property alias dialog: dialog
            Dialog {
                id: dialog
                objectName: "classRefreshDialog"
                property string classId
                property alias text: dialogText.text
                property var keysKept
                anchors.centerIn: parent
                modal: true
                closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
                contentItem: Text { id: dialogText; wrapMode: Text.Wrap; color: cd.ink; font.pixelSize: 14 }
                footer: DialogButtonBox {
                    Button { text: "Cancel"; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
                    Button { objectName: "classRefreshButton"; text: "Refresh"; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
                }
                onAccepted: pageState.refreshClass(classId)
                onClosed: {
                    ZvKit.giveKeysBack(dialog, keysKept)
                    keysKept = undefined
                }
            }
        }
    }
}
