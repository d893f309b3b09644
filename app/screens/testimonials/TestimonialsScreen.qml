import QtQuick
import QtQuick.Controls as C
import QtQuick.Templates as T
import QtQuick.Window
import Zolvani

// The success stories: the header with the count and the Festora pill, the
// yearly selections, the mode switch and filters, the first story featured
// and the rest in a grid that loads further pages as it nears its end.
Rectangle {
    id: screen
    objectName: "testimonialsScreen"
    property var zvRouteKey: 0
    property string initialId: ""
    // The open topper dialog, which takes the keys back when the page shows again.
    property Item topperDialog: null
    color: AppColors.surface
    focus: true
    Keys.onEscapePressed: page.back()
    C.StackView.onActivated: (topperDialog ? topperDialog : screen).forceActiveFocus()

    readonly property color gold: AppColors.dark ? "#FFD400" : "#8A6420"

    TestimonialsScreenState {
        id: page
        objectName: "testimonialsState"
        initialId: screen.initialId
        width: screen.width
    }

    // The feed follows the keyboard: what Tab reaches is scrolled into sight,
    // which also builds the rows after it.
    ZvKeysInSight { flickable: feed; enabled: !screen.topperDialog }
    Connections {
        target: page
        function onToTop() { feed.contentY = feed.originY; feed.atTop = true }
    }
    // A wide window keeps loading pages until it is filled, checked once
    // per list length after the frame that drew it.
    Connections {
        target: screen.Window.window
        enabled: page.fillPending
        function onFrameSwapped() {
            page.fillWindow(feed.contentHeight - (feed.contentY - feed.originY) - feed.height)
        }
    }

    function openFilters() {
        if (!page.hasFilterOptions) return
        page.sheetOpened()
        ZvSheets.show(screen, filterSheet, {}, { scroll: true }, function() { page.sheetClosed() })
    }

    Item {
        id: header
        objectName: "testimonialsHeader"
        x: page.wide ? page.sideMargin - 4 : 8
        width: screen.width - x - (page.wide ? page.sideMargin - 4 : 8)
        height: Math.max(60, titles.implicitHeight + 16)
        ZvBackButton {
            id: backButton
            objectName: "testimonialsBack"
            anchors.verticalCenter: parent.verticalCenter
            onTap: page.back()
        }
        Column {
            id: titles
            anchors { left: backButton.right; leftMargin: 6; right: actions.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            Text {
                objectName: "testimonialsTitle"
                width: parent.width
                text: "Success stories"
                color: AppColors.textPrimary
                font.family: "Poppins"; font.pixelSize: (page.wide ? 22 : 18) * AppTheme.textScale; font.weight: Font.Bold
                elide: Text.ElideRight
                Accessible.role: Accessible.Heading
            }
            Text {
                objectName: "testimonialsCount"
                visible: page.wide && page.totalText !== ""
                width: parent.width
                text: page.totalText
                color: AppColors.textSecondary
                font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
                elide: Text.ElideRight
            }
        }
        Row {
            id: actions
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: 8
            ZvOutlinedPill {
                objectName: "testimonialsFestora"
                anchors.verticalCenter: parent.verticalCenter
                label: "Festora"
                glyph: "emoji_events"
                onTap: page.openFestora()
            }
            // The list is not reloaded after a story is shared: the service
            // shows it once it has been checked.
            ZvPlusButton {
                objectName: "testimonialsShare"
                visible: !page.wide
                anchors.verticalCenter: parent.verticalCenter
                label: "Share your success story"
                onTap: StorySheets.showShareStorySheet(screen, null)
            }
            ZvPrimaryButton {
                objectName: "testimonialsShareWide"
                visible: page.wide
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 240)
                compact: true
                label: "Share your story"
                glyph: "add"
                onTap: StorySheets.showShareStorySheet(screen, null)
            }
        }
    }

    GridView {
        id: feed
        objectName: "testimonialsFeed"
        anchors { top: header.bottom; bottom: parent.bottom }
        x: page.sideMargin
        width: page.content + page.cellSpacing
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: page.rows
        cellWidth: page.cellWidth
        cellHeight: page.cellHeight
        keyNavigationEnabled: false
        // A header that grows (the strip arriving) keeps a feed at its top there.
        property bool atTop: true
        onContentYChanged: {
            atTop = contentY - originY < 1
            page.scrolled(contentY - originY, Math.max(0, contentHeight - height))
        }
        onOriginYChanged: if (atTop) contentY = originY
        onContentHeightChanged: page.scrolled(contentY - originY, Math.max(0, contentHeight - height))

        header: Column {
            width: page.content
            spacing: page.wide ? 18 : 14
            Item { width: 1; height: 2 }
            SelectionsStrip {
                objectName: "testimonialsStrip"
                visible: page.showsStrip
                width: parent.width
                years: page.stripYears
                currentYear: page.currentYear
                photoUrl: page.userPhoto
                userName: page.userName
                covered: page.overlayOpen
            }
            // Wide: the mode switch and the filters in one toolbar.
            Item {
                visible: page.wide
                width: parent.width
                height: 40
                StoriesModeControl {
                    width: 420
                    anchors.verticalCenter: parent.verticalCenter
                    selectedIndex: page.mode
                    onChosen: (index) => page.setMode(index)
                }
                Row {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 10
                    visible: page.hasFilterOptions
                    StoriesEmptyState {
                        objectName: "storiesClearFilters"
                        keysAfter: screen
                        visible: page.filterCount > 0
                        width: 140
                        anchors.verticalCenter: parent.verticalCenter
                        actionLabel: "Clear filters"
                        onAction: page.clearFilters()
                    }
                    ZvDropdown {
                        objectName: "storiesYearDropdown"
                        visible: page.filterYears.length > 0
                        value: page.yearFilter
                        items: [""].concat(page.filterYears)
                        labelOf: function(item) { return item === "" ? "All years" : String(item) }
                        onChanged: (item) => page.setYear(item)
                    }
                    ZvDropdown {
                        objectName: "storiesExamDropdown"
                        visible: page.filterExams.length > 0
                        value: page.examFilter
                        items: [""].concat(page.filterExams)
                        labelOf: function(item) { return item === "" ? "All exams" : String(item) }
                        onChanged: (item) => page.setExam(item)
                    }
                }
            }
            // Narrow: the mode switch, the set filters and the filter button.
            Item {
                visible: !page.wide
                width: parent.width
                height: 44
                StoriesModeControl {
                    id: narrowMode
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    width: Math.min(330, parent.width - (filterButton.visible ? 52 : 0) - (summary.visible ? 60 : 0))
                    selectedIndex: page.mode
                    onChosen: (index) => page.setMode(index)
                }
                Text {
                    id: summary
                    objectName: "storiesFilterSummary"
                    visible: page.filterCount > 0
                    anchors { left: narrowMode.right; leftMargin: 8; right: filterButton.visible ? filterButton.left : parent.right; verticalCenter: parent.verticalCenter }
                    horizontalAlignment: Text.AlignRight
                    text: page.filterSummary
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: screen.gold
                    font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.DemiBold
                }
                ZvIconButton {
                    id: filterButton
                    objectName: "storiesFilterButton"
                    visible: page.hasFilterOptions
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    glyph: "tune"
                    label: "Filter stories"
                    activeCount: page.filterCount
                    highlighted: page.filterCount > 0
                    onTap: screen.openFilters()
                }
            }
            Loader {
                objectName: "storiesFeatured"
                active: page.hasFeatured
                visible: active
                width: parent.width
                sourceComponent: page.wide ? desktopFeatured : (page.mode === 1 ? interviewFeatured : storyFeatured)
            }
            ZvSpinner {
                objectName: "storiesLoading"
                visible: page.phase === "loading"
                anchors.horizontalCenter: parent.horizontalCenter
            }
            StoriesEmptyState {
                objectName: "storiesEmpty"
                keysAfter: screen
                visible: page.phase === "failed" || page.phase === "empty"
                width: parent.width
                message: page.emptyMessage
                actionLabel: page.phase === "failed" ? "Retry" : (page.canResetFilters ? "Reset filters" : "")
                onAction: page.phase === "failed" ? page.loadMore() : page.clearFilters()
            }
            Item { width: 1; height: 2 }
        }

        delegate: Item {
            id: cell
            required property var story
            width: feed.cellWidth
            height: feed.cellHeight
            Loader {
                width: page.tileWidth
                sourceComponent: page.mode === 1 ? interviewCell : tileCell
                property var story: cell.story
            }
        }

        footer: Column {
            width: page.content
            topPadding: 4
            ZvMoreFooter {
                objectName: "storiesMore"
                width: parent.width
                view: feed
                loadingMore: page.loadingMore
                failed: page.loadMoreFailed
                spinnerSize: 24
                onRetry: page.loadMore()
            }
            Item { width: 1; height: 24 }
        }
    }

    Component {
        id: tileCell
        TopperTile {
            objectName: "topperTile" + story.index
            story: parent.story
            width: parent.width
            onTap: page.openTopper(story.index)
        }
    }
    Component {
        id: interviewCell
        InterviewCard {
            objectName: "interviewCard" + story.index
            story: parent.story
            width: parent.width
            onTap: page.playInterview(story.index)
        }
    }
    Component {
        id: storyFeatured
        FeaturedStoryCard { objectName: "featuredStoryCard"; story: page.featured; onTap: page.openFeatured() }
    }
    Component {
        id: interviewFeatured
        FeaturedInterviewCard { objectName: "featuredInterviewCard"; story: page.featured; onTap: page.openFeatured() }
    }
    Component {
        id: desktopFeatured
        DesktopFeaturedCard { objectName: "desktopFeaturedCard"; story: page.featured; onTap: page.openFeatured() }
    }

    Component {
        id: filterSheet
        Column {
            id: sheetBody
            objectName: "storiesFilterSheet"
            width: parent ? parent.width : 360
            spacing: 12
            ZvSheetHeader { width: parent.width; title: "Filters"; showClose: true }
            ZvFieldLabel { visible: page.filterYears.length > 0; text: "Year" }
            ZvSelectField {
                objectName: "storiesYearField"
                visible: page.filterYears.length > 0
                width: parent.width
                label: "Year"
                value: page.yearFilter === "" ? "All years" : page.yearFilter
                onTap: ZvSheets.showOptions(screen, "Year", page.filterYears.map(function(y) { return { value: y, label: y } }),
                                            page.yearFilter === "" ? undefined : page.yearFilter,
                                            function(value) { page.setYear(value === undefined ? "" : value) }, "All years")
            }
            ZvFieldLabel { visible: page.filterExams.length > 0; text: "Exam" }
            ZvSelectField {
                objectName: "storiesExamField"
                visible: page.filterExams.length > 0
                width: parent.width
                label: "Exam"
                value: page.examFilter === "" ? "All exams" : page.examFilter
                onTap: ZvSheets.showOptions(screen, "Exam", page.filterExams.map(function(e) { return { value: e, label: e } }),
                                            page.examFilter === "" ? undefined : page.examFilter,
                                            function(value) { page.setExam(value === undefined ? "" : value) }, "All exams")
            }
            Row {
                width: parent.width
                spacing: 10
                ZvOutlinedButton { objectName: "storiesFilterReset"; width: (parent.width - 10) * 0.4; label: "Reset"; onTap: page.clearFilters() }
                ZvPrimaryButton {
                    objectName: "storiesFilterShow"
                    width: (parent.width - 10) * 0.6
                    label: "Show results"
                    onTap: { const s = ZvKit.sheetOf(sheetBody); if (s) s.done(undefined) }
                }
            }
        }
    }
}
