import QtQuick
import QtQuick.Templates as T
import Zolvani

// The page of one study plan or daily test series: its banner, name and
// schedule PDF, and its Overview, Schedule and Leaderboard tabs. Below
// 900 px the banner collapses into a bar as the page scrolls; from 900 px
// the banner and name stand in a left pane beside the scrolling tabs.
Rectangle {
    id: screen
    objectName: "practiceBatchDetailScreen"
    color: AppColors.dark ? "#1C1C1F" : "white"
    property var practiceBatchItem
    readonly property real bannerHeight: width * 9 / 16
    onWidthChanged: detail.setWindowWidth(width)

    PracticeBatchDetailState {
        id: detail
        item: screen.practiceBatchItem
        Component.onCompleted: setWindowWidth(screen.width)
    }

    // The banner picture, dimmed along its bottom edge; its button tones are
    // sampled each time a picture is drawn.
    component Banner: Item {
        id: bannerBox
        property real buttonTop: 10
        property real buttonSide: 8
        clip: true
        ExtendedNetworkImage {
            id: bannerPicture
            anchors.fill: parent
            url: detail.image
            fit: CachedNetworkImage.Cover
            onStatusChanged: if (status === CachedNetworkImage.Ready) sampleLater.restart()
        }
        Timer {
            id: sampleLater
            interval: 50
            onTriggered: if (bannerBox.visible && bannerBox.width > 0 && bannerBox.height > 0)
                             bannerBox.grabToImage(result => detail.sampleBanner(result.image, bannerBox.width, bannerBox.buttonTop, bannerBox.buttonSide))
        }
        onWidthChanged: if (bannerPicture.status === CachedNetworkImage.Ready) sampleLater.restart()
        onVisibleChanged: if (visible && bannerPicture.status === CachedNetworkImage.Ready) sampleLater.restart()
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 84
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: "#73000000" }
            }
        }
    }
    component HeaderContent: Column {
        topPadding: 16; leftPadding: 20; rightPadding: 20; bottomPadding: 8
        spacing: 12
        Text {
            objectName: "practiceBatchDetailName"
            width: parent.width - 40
            text: detail.name
            textFormat: Text.PlainText
            font.family: "Poppins"; font.pixelSize: 24; font.weight: Font.DemiBold
            lineHeight: 1.12
            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
            color: AppColors.dark ? "#F3F4F6" : "#0F172A"
        }
        ZvOutlinedButton {
            objectName: "practiceBatchViewPdf"
            visible: detail.hasPdf
            width: Math.min(implicitWidth, parent.width - 40)
            glyph: "visibility"
            label: "View PDF"
            onTap: detail.openPdf()
        }
    }
    component CircleButton: ZvHeaderButton {
        id: circle
        property string glyph
        property color tone: "white"
        property bool plain: false
        Rectangle {
            anchors.centerIn: parent
            width: 36; height: 36; radius: 18
            color: circle.plain ? (AppColors.dark ? AppColors.softBg : "#F4F3F0")
                                : (circle.tone.r > 0.5 ? "#59000000" : "#D9FFFFFF")
            Text {
                anchors.centerIn: parent
                text: circle.glyph
                font.family: "Material Icons Round"; font.pixelSize: 18
                color: circle.plain ? AppColors.textPrimary : circle.tone
            }
        }
    }

    component TabRow: Row {
        id: tabs
        property string namePrefix
        x: 20
        spacing: 20
        Repeater {
            model: detail.tabNames
            delegate: T.AbstractButton {
                id: tabButton
                required property int index
                required property string modelData
                objectName: tabs.namePrefix + index
                readonly property bool current: detail.tab === index
                implicitWidth: tabLabel.implicitWidth
                implicitHeight: tabLabel.implicitHeight + 12 + 2
                focusPolicy: Qt.TabFocus
                TapKeys.onTapped: clicked()
                Accessible.role: Accessible.Button
                Accessible.name: modelData
                Accessible.checkable: true
                Accessible.checked: current
                onClicked: detail.selectTab(index)
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                Text {
                    id: tabLabel
                    y: 6
                    text: tabButton.modelData
                    font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                    color: tabButton.current ? (AppColors.dark ? "white" : "#0F172A") : "#94A3B8"
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: 2
                    color: tabButton.current ? (AppColors.dark ? "white" : "#4338CA") : "transparent"
                }
                ZvFocusRing { control: tabButton; cornerRadius: 6 }
            }
        }
    }

    // The left pane of a wide window.
    // Follows the keyboard: what Tab reaches inside comes into view.
    ZvKeysInSight { flickable: leftPane }
    Flickable {
        id: leftPane
        objectName: "practiceBatchLeftPane"
        visible: detail.twoPane
        width: detail.leftPaneWidth
        height: parent.height
        contentHeight: leftColumn.height + 24
        clip: true
        Column {
            id: leftColumn
            width: leftPane.width
            Banner {
                width: parent.width
                height: width * 9 / 16
                buttonTop: 12
                buttonSide: 12
                visible: detail.twoPane
            }
            HeaderContent { width: parent.width }
        }
    }
    Rectangle {
        visible: detail.twoPane
        x: leftPane.width
        width: 1
        height: parent.height
        color: AppColors.dark ? "#1AFFFFFF" : "#14000000"
    }

    // Follows the keyboard: what Tab reaches inside comes into view. Keys
    // walking the page, or a scroll of the student's, keep it where they are
    // when today's day comes in later.
    ZvKeysInSight { flickable: flick; onFollowingChanged: if (following) schedule.keepPlace() }
    Flickable {
        id: flick
        objectName: "practiceBatchDetailFlick"
        x: detail.twoPane ? leftPane.width + 1 : 0
        width: parent.width - x
        height: parent.height
        contentHeight: column.height + 24
        clip: true
        onMovementStarted: schedule.keepPlace()
        onContentYChanged: {
            detail.scrolled(contentY, screen.bannerHeight)
            if (leaderboardTab.item) leaderboardTab.item.pageScrolled(contentY, contentHeight - height)
        }
        Column {
            id: column
            width: flick.width
            Banner {
                objectName: "practiceBatchBanner"
                width: parent.width
                height: detail.twoPane ? 0 : screen.bannerHeight
                visible: !detail.twoPane
            }
            HeaderContent { width: parent.width; visible: !detail.twoPane }
            Item { width: 1; height: detail.twoPane ? 12 : 0 }
            TabRow { id: tabRow; namePrefix: "practiceBatchTab_" }
            Rectangle { x: 20; width: parent.width - 40; height: 1; color: AppColors.dark ? "#1AFFFFFF" : "#14000000" }
            Item { width: 1; height: 12 }
            // Each tab is built when first shown and then kept.
            Loader {
                objectName: "practiceBatchOverviewTab"
                width: parent.width
                active: detail.visited.indexOf(0) >= 0
                visible: detail.tab === 0
                sourceComponent: ZvRichText {
                    objectName: "practiceBatchOverview"
                    padding: 8
                    leftPadding: 20; rightPadding: 20
                    text: detail.overviewHtml
                    font.family: "Poppins"; font.pixelSize: 12
                    color: AppColors.textSecondary
                    onLinkActivated: (link) => BrandSettings.openURL(link)
                }
            }
            PracticeBatchSchedule {
                id: schedule
                width: parent.width
                visible: detail.tab === 1
                item: screen.practiceBatchItem
                // Just below the bars pinned over the page's top, which cover what scrolls under them.
                onBringIntoView: (y) => flick.contentY = Math.max(0, Math.min(schedule.y + y - pinnedTabs.y - pinnedTabs.height - 8,
                                                                              flick.contentHeight - flick.height))
            }
            Loader {
                id: leaderboardTab
                objectName: "practiceBatchLeaderboardTab"
                width: parent.width
                active: detail.visited.indexOf(2) >= 0
                visible: detail.tab === 2
                sourceComponent: PracticeBatchLeaderboard {
                    scroller: flick
                    item: screen.practiceBatchItem
                    selected: detail.tab === 2
                }
            }
                }
    }

    // The tab bar stays at the top once the page has scrolled past it.
    Rectangle {
        id: pinnedTabs
        objectName: "practiceBatchPinnedTabs"
        readonly property real pinTop: detail.twoPane ? 0 : 56
        visible: flick.contentY > tabRow.y - pinTop
        x: flick.x
        y: pinTop
        width: flick.width
        height: pinnedRow.height + 1
        color: screen.color
        TabRow { id: pinnedRow; namePrefix: "practiceBatchPinnedTab_" }
        Rectangle { x: 20; y: pinnedRow.height; width: parent.width - 40; height: 1; color: AppColors.dark ? "#1AFFFFFF" : "#14000000" }
    }

    // The one-pane bar the banner collapses into.
    Rectangle {
        objectName: "practiceBatchCollapsedBar"
        width: parent.width
        height: 56
        visible: !detail.twoPane
        color: screen.color
        opacity: detail.collapsed ? 1 : 0
        Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200 } }
        Text {
            objectName: "practiceBatchCollapsedTitle"
            anchors { left: parent.left; leftMargin: 60; right: parent.right; rightMargin: 60; verticalCenter: parent.verticalCenter }
            text: detail.name
            textFormat: Text.PlainText
            opacity: detail.titleShown ? 1 : 0
            Behavior on opacity { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200 } }
            elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 15; font.bold: true
            color: AppColors.dark ? "white" : "#DD000000"
        }
    }
    CircleButton {
        objectName: "practiceBatchDetailBack"
        semanticLabel: "Back"
        glyph: "arrow_back"
        x: detail.twoPane ? 12 : 8
        y: detail.twoPane ? 12 : 10
        tone: detail.backTone
        plain: detail.collapsed
        onTap: AppRouter.maybePop()
    }
    Row {
        x: (detail.twoPane ? leftPane.width - 4 : screen.width - 8) - width
        y: detail.twoPane ? 12 : 10
        spacing: 8
        FeedbackRateEntry {
            objectName: "practiceBatchRateEntry"
            kind: "practiceBatch"
            itemId: detail.practiceBatchId
            title: detail.name
            builder: Component {
                CircleButton {
                    property var entry
                    objectName: "practiceBatchRate"
                    semanticLabel: "Rate"
                    glyph: entry && entry.rating > 0 ? "star" : "star_outline"
                    tone: detail.actionTone
                    plain: detail.collapsed
                    onTap: entry.open()
                }
            }
        }
        CircleButton {
            objectName: "practiceBatchShare"
            semanticLabel: "Share"
            glyph: "share"
            tone: detail.actionTone
            plain: detail.collapsed
            onTap: detail.share()
        }
    }
    PdfOpeningDialog { shown: schedule.opening }
}
