import QtQuick
import QtQuick.Templates as T
import Zolvani

// Everything of the books tab above the grid of books.
Column {
    id: hub
    property ZvBooksScreenState state_
    // The page's scroll view, which holds the hub at its head.
    property Flickable scroller: null
    signal filtersRequested()
    readonly property alias searchField: searchField
    readonly property real allBooksY: allBooks.y
    function toggleTop() { return toggle.mapToItem(hub, 0, 0).y }
    readonly property real toggleHeight: toggle.height
    topPadding: 12
    spacing: 0

    // 1. Banners.
    HomeBannerSkeleton {
        objectName: "booksBannerSkeleton"
        visible: hub.state_.bannerSlot === "skeleton"
        width: parent.width
        height: visible ? implicitHeight : 0
    }
    HomeBannerCarousel {
        objectName: "booksBanners"
        visible: hub.state_.bannerSlot === "banners"
        width: parent.width
        height: hub.state_.bannerSlot === "banners" ? implicitHeight : 0
        carousel: hub.state_.bannerCarousel
        showDots: false
    }
    Item { width: 1; height: hub.state_.bannerSlot === "" ? 0 : 16 }

    // 2. Shortcuts.
    ZvQuickTiles {
        objectName: "booksQuickTiles"
        width: parent.width
        ZvQuickTile { objectName: "tilePaidEbooks"; icon: "description"; title: "Paid Ebooks"; subtitle: hub.state_.paidSubtitle; onTap: hub.state_.openEbooks(false) }
        ZvQuickTile { objectName: "tileFreeBooks"; icon: "menu_book"; title: "Free Books"; subtitle: hub.state_.freeSubtitle; badge: "Free"; onTap: hub.state_.openEbooks(true) }
        ZvQuickTile { objectName: "tileDownloaded"; icon: "file_download"; title: "Downloaded"; subtitle: "Read offline"; onTap: hub.state_.openDownloaded() }
    }

    // 3. This week's top ten.
    Column {
        objectName: "booksTopSection"
        visible: hub.state_.topRows.length > 0
        width: parent.width
        height: visible ? implicitHeight : 0
        topPadding: 20
        spacing: 12
        Item {
            width: parent.width
            height: 28
            Text { anchors.verticalCenter: parent.verticalCenter; text: "Top 10 Books"; font.family: "Poppins"; font.pixelSize: 17 * AppTheme.textScale; font.weight: Font.Bold; color: AppColors.textPrimary }
            Rectangle {
                anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
                height: 22; width: weekText.implicitWidth + 16; radius: 11
                color: AppColors.dark ? Qt.rgba(1, 0.83, 0, 0.16) : "#FFF6D8"
                Text { id: weekText; anchors.centerIn: parent; text: "THIS WEEK"; font.family: "Poppins"; font.pixelSize: 10; font.weight: Font.Bold; font.letterSpacing: 0.6; color: AppColors.dark ? "#FFD400" : "#8A6420" }
            }
        }
        ListView {
            id: topList
            objectName: "booksTopList"
            width: parent.width
            height: 140 + 8 + 40 * AppTheme.textScale
            orientation: ListView.Horizontal
            spacing: 14
            clip: true
            activeFocusOnTab: count > 0
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            model: KeyedRowsModel { keyName: "key"; rows: hub.state_.topRows }
            Keys.onReturnPressed: if (currentItem) currentItem.clicked()
            Keys.onEnterPressed: if (currentItem) currentItem.clicked()
            Keys.onSpacePressed: if (currentItem) currentItem.clicked()
            onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
            delegate: T.AbstractButton {
                id: topCard
                required property var row
                required property int index
                objectName: "topBook_" + row.id
                width: 100 + row.offset
                height: topList.height
                focusPolicy: Qt.NoFocus
                Accessible.role: Accessible.Button
                Accessible.name: "Number " + row.rank + ", " + row.title
                onClicked: { topList.currentIndex = index; hub.state_.openTopItem(index, topCard) }
                Item {
                    width: parent.width; height: 140
                    ZvRankNumeral { anchors.left: parent.left; anchors.bottom: parent.bottom; rank: topCard.row.rank; size: 76; Accessible.ignored: true }
                    Rectangle {
                        x: topCard.row.offset
                        width: 100; height: 140; radius: 10
                        color: AppColors.softBg
                        clip: true
                        Text { anchors.centerIn: parent; visible: topCover.status !== CachedNetworkImage.Ready; text: "menu_book"; font.family: "Material Icons Round"; font.pixelSize: 28; color: AppColors.textTertiary }
                        CachedNetworkImage { id: topCover; anchors.fill: parent; visible: topCard.row.cover !== ""; url: topCard.row.cover; fit: CachedNetworkImage.Cover; decodeWidth: 100; decodeHeight: 140 }
                    }
                }
                Text {
                    x: topCard.row.offset; y: 148
                    width: 100
                    text: topCard.row.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                    font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
                ZvFocusRing { control: topCard; cornerRadius: 10; visible: topList.activeFocus && topList.currentIndex === topCard.index }
            }
        }
    }

    // 4. Browse by category.
    Column {
        objectName: "booksCategorySection"
        visible: hub.state_.categoryRows.length > 0
        width: parent.width
        height: visible ? implicitHeight : 0
        Item { width: 1; height: 20 }
        Rectangle { width: parent.width; height: 1; color: AppColors.borderLight }
        ZvSectionHeader { width: parent.width; title: "Browse by category" }
        Rectangle {
            width: parent.width
            height: categories.height + 24
            radius: 16
            color: AppColors.dark ? Qt.rgba(1, 1, 1, 0.03) : Qt.rgba(0, 0, 0, 0.025)
            ListView {
                id: categories
                objectName: "booksCategoryList"
                x: 12; y: 12
                width: parent.width - 24
                height: 38 + 16 + 40 * AppTheme.textScale + 20 + 24
                orientation: ListView.Horizontal
                spacing: 8
                clip: true
                interactive: hub.state_.categoriesScroll
                activeFocusOnTab: count > 0
                keyNavigationEnabled: true
                boundsBehavior: Flickable.StopAtBounds
                model: KeyedRowsModel { keyName: "key"; rows: hub.state_.categoryRows }
                readonly property real cardWidth: hub.state_.categoriesScroll
                    ? hub.state_.categoryCardWidth(width, count)
                    : (width - spacing * Math.max(0, count - 1)) / Math.max(1, count)
                Keys.onReturnPressed: if (currentItem) currentItem.clicked()
                Keys.onEnterPressed: if (currentItem) currentItem.clicked()
                Keys.onSpacePressed: if (currentItem) currentItem.clicked()
                onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
                delegate: T.AbstractButton {
                    id: category
                    required property var row
                    required property int index
                    objectName: "bookCategory_" + row.id
                    width: categories.cardWidth
                    height: categories.height
                    focusPolicy: Qt.NoFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: row.name + ", " + row.count
                    onClicked: { categories.currentIndex = index; hub.state_.openCategory(index) }
                    background: Rectangle { radius: 14; color: AppColors.containerColor; border.width: 1; border.color: AppColors.borderLight }
                    contentItem: Column {
                        topPadding: 12
                        spacing: 8
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 38; height: 38; radius: 19
                            color: AppColors.iconBg(category.row.accent)
                            clip: true
                            Text { anchors.centerIn: parent; visible: category.row.logo === ""; text: category.row.icon; textFormat: Text.PlainText; font.family: category.row.iconFamily; font.pixelSize: 20; color: category.row.accent }
                            CachedNetworkImage { anchors.fill: parent; visible: category.row.logo !== ""; url: category.row.logo; fit: CachedNetworkImage.Cover; decodeWidth: 38; decodeHeight: 38 }
                        }
                        Text {
                            width: category.width - 12; x: 6
                            height: 40 * AppTheme.textScale
                            horizontalAlignment: Text.AlignHCenter
                            text: category.row.name; textFormat: Text.PlainText
                            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                            font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.Bold
                            color: AppColors.textPrimary
                        }
                        Text {
                            width: category.width; horizontalAlignment: Text.AlignHCenter
                            text: category.row.count
                            textFormat: Text.PlainText
                            font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; color: AppColors.textSecondary
                        }
                    }
                    ZvFocusRing { control: category; cornerRadius: 14; visible: categories.activeFocus && categories.currentIndex === category.index }
                }
            }
        }
    }

    // 5. Browse by subject.
    Column {
        id: subjectBlock
        objectName: "booksSubjectSection"
        visible: hub.state_.subjectRows.length > 0
        width: parent.width
        height: visible ? implicitHeight : 0
        Item { width: 1; height: 20 }
        Rectangle { width: parent.width; height: 1; color: AppColors.borderLight }
        ZvSectionHeader { width: parent.width; title: "Browse by subject" }
        Rectangle {
            width: parent.width
            height: subjects.height + toggle.height + 24
            radius: 16
            color: AppColors.dark ? Qt.rgba(1, 1, 1, 0.03) : Qt.rgba(0, 0, 0, 0.025)
            // The subjects, all of them once expanded, are made as they
            // scroll into the page's window. Tab stops on the grid; the
            // arrows move between its tiles and Enter or Space opens one.
            ZvWindowedRows {
                id: subjects
                objectName: "booksSubjectGrid"
                x: 12; y: 12
                width: parent.width - 24
                scroller: hub.scroller
                rowHeight: 76 + 34 * AppTheme.textScale
                columns: 2
                activeFocusOnTab: count > 0
                property int currentIndex: 0
                function moveBy(step) {
                    const next = currentIndex + step
                    if (next < 0 || next >= count) return
                    currentIndex = next
                    bringIntoSight(next)
                }
                // The tile the keys are on: the page brings it, not the
                // whole grid, into its window.
                function keysRect() { return rectOf(currentIndex) }
                function tapCurrent() {
                    const tile = view.itemAtIndex(currentIndex)
                    if (tile) tile.tap()
                }
                onCountChanged: if (currentIndex >= count) currentIndex = Math.max(0, count - 1)
                Keys.onLeftPressed: moveBy(-1)
                Keys.onRightPressed: moveBy(1)
                Keys.onUpPressed: moveBy(-columns)
                Keys.onDownPressed: moveBy(columns)
                Keys.onReturnPressed: tapCurrent()
                Keys.onEnterPressed: tapCurrent()
                Keys.onSpacePressed: tapCurrent()
                model: KeyedRowsModel { keyName: "key"; rows: hub.state_.subjectRows }
                delegate: ZvTile {
                    id: subject
                    required property var row
                    required property int index
                    objectName: "bookSubject_" + row.id
                    width: subjects.view.cellWidth - 8
                    height: subjects.rowHeight - 8
                    focusPolicy: Qt.NoFocus
                    glyph: row.icon
                    color_: row.accent
                    title: row.title
                    subtitle: row.subtitle
                    onTap: { subjects.currentIndex = index; hub.state_.openSubject(index) }
                    ZvFocusRing { control: subject; cornerRadius: 16; visible: subjects.activeFocus && subjects.currentIndex === subject.index }
                }
            }
            ZvButtonBase {
                id: toggle
                objectName: "booksSubjectsToggle"
                visible: hub.state_.subjectsToggle
                height: visible ? implicitHeight : 0
                anchors.horizontalCenter: parent.horizontalCenter
                y: subjects.y + subjects.height
                compact: true
                label: hub.state_.subjectsExpanded ? "Show less" : "View all"
                glyph: hub.state_.subjectsExpanded ? "expand_less" : "expand_more"
                onTap: hub.state_.toggleSubjects()
            }
        }
    }

    Item { width: 1; height: 20 }
    Rectangle { width: parent.width; height: 1; color: AppColors.borderLight }

    // 7. Every book.
    Item {
        id: allBooks
        objectName: "allBooksHeader"
        width: parent.width
        height: 56
        Text { anchors.verticalCenter: parent.verticalCenter; text: "All books"; font.family: "Poppins"; font.pixelSize: 17 * AppTheme.textScale; font.weight: Font.Bold; color: AppColors.textPrimary }
        LibraryFiltersButton {
            objectName: "booksFiltersButton"
            anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
            count: hub.state_.activeCount
            onClicked: hub.filtersRequested()
        }
    }
    LibrarySearchField {
        id: searchField
        objectName: "booksSearchField"
        width: parent.width
        fieldName: "booksSearchInput"
        hint: "Search books, e.g. Railway Maths"
        onEdited: text => hub.state_.searchChanged(text)
    }
    Flow {
        objectName: "booksActiveChips"
        visible: hub.state_.activeCount > 0
        width: parent.width
        height: visible ? implicitHeight + 12 : 0
        topPadding: 12
        spacing: 8
        Repeater {
            model: hub.state_.activeCount > 0 ? hub.state_.chips : []
            delegate: LibraryActiveFilterChip {
                required property var modelData
                required property int index
                objectName: "booksChip_" + index
                label: modelData.label
                onClicked: hub.state_.removeChip(index)
            }
        }
    }
    Item { width: 1; height: 16 }
    Text {
        objectName: "booksFailed"
        visible: hub.state_.listState === "failed"
        width: parent.width
        topPadding: 24; bottomPadding: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Couldn't load books. Check your connection and try again."
        font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
        color: AppColors.textSecondary
    }
    Item {
        visible: hub.state_.listState === "loading"
        width: parent.width
        height: visible ? 120 : 0
        ZvSpinner { objectName: "booksLoading"; anchors.centerIn: parent; size: 28 }
    }
    LibraryEmptyState {
        objectName: "booksEmpty"
        visible: hub.state_.listState === "noMatch" || hub.state_.listState === "noBooks"
        width: parent.width
        height: visible ? implicitHeight : 0
        hasAction: hub.state_.listState === "noMatch"
        title: hasAction ? "No books match" : "No books yet"
        message: hasAction ? "Try a different search, or clear the filters to see every book." : "New books will show up here."
        onAction: hub.state_.clearSearchAndFilters()
    }
}
