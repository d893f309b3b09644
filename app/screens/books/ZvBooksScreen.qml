import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// The books tab: banners, shortcuts into the e-books, this week's top ten,
// browsing by category and subject, and at its foot every book, searchable
// and filterable, in one scrolling grid.
Rectangle {
    id: screen
    objectName: "zvBooksScreen"
    color: "transparent"

    ZvBooksScreenState {
        id: books
        objectName: "zvBooksScreenState"
        Component.onCompleted: start()
        onSearchCleared: if (screen.hubItem) screen.hubItem.searchField.clear()
        // Once the listing is back, so that the scroll has its length.
        onShowAllBooks: {
            screen.allBooksPending = true
            if (listState !== "loading") Qt.callLater(screen.scrollToAllBooks)
        }
        onListStateChanged: if (screen.allBooksPending && listState !== "loading") Qt.callLater(screen.scrollToAllBooks)
        onSubjectsCollapsed: Qt.callLater(screen.scrollToggleIntoView)
    }

    readonly property real cellWidth: books.cellWidthFor(width)
    readonly property real cellHeight: books.cellHeightFor(width, AppTheme.textScale)
    readonly property int columns: books.columnsFor(width)

    function nearEndCheck() {
        if (grid.contentHeight <= 0) return
        books.viewEndAt(grid.contentHeight - grid.height - (grid.contentY - grid.originY))
    }
    // `y` in the grid's content; `past` lets it go beyond the end as it is
    // now (a listing still laying out), brought back once there.
    function scrollTo(y, ms, past) {
        const top = grid.originY
        const bottom = Math.max(top, grid.originY + grid.contentHeight - grid.height)
        scroller.to = Math.max(top, past ? y : Math.min(bottom, y))
        scroller.duration = ms
        ZvKit.play(scroller)
    }
    property bool allBooksPending: false
    function scrollToAllBooks() {
        if (!allBooksPending || !hubItem) return
        allBooksPending = false
        scrollTo(grid.originY + hubItem.allBooksY, 350, true)
    }
    function scrollToggleIntoView() {
        if (!hubItem) return
        const toggleY = grid.originY + hubItem.toggleTop() + hubItem.toggleHeight / 2
        scrollTo(toggleY - grid.height * 0.75, 250)
    }
    // The page follows the keyboard through the hub and the cards.
    function follow(item) {
        if (!item || !grid.contentItem) return
        let p = item
        while (p && p !== grid.contentItem) p = p.parent
        if (!p) return
        // A grid that keeps the keys itself names the tile they are on.
        const part = typeof item.keysRect === "function" ? item.keysRect() : Qt.rect(0, 0, item.width, item.height)
        const at = item.mapToItem(grid.contentItem, part.x, part.y)
        if (at.y < grid.contentY) scrollTo(at.y - 12, 150)
        // Taller than the window: its top comes in.
        else if (at.y + part.height > grid.contentY + grid.height)
            scrollTo(part.height + 24 > grid.height ? at.y - 12 : at.y + part.height - grid.height + 12, 150)
        // In sight now, but a glide toward where the keys were would take them out of it.
        else if (scroller.running && (at.y < scroller.to || at.y + part.height > scroller.to + grid.height))
            scroller.stop()
    }
    Connections {
        target: screen.Window.window
        function onActiveFocusItemChanged() { screen.follow(screen.Window.activeFocusItem) }
    }

    NumberAnimation {
        id: scroller
        objectName: "booksScroll"
        target: grid; property: "contentY"; easing.type: Easing.OutCubic
        onFinished: grid.returnToBounds()
    }

    GridView {
        id: grid
        objectName: "zvBooksGrid"
        anchors.fill: parent
        leftMargin: 16
        rightMargin: 16 - 12
        cellWidth: (width - 32 + 12) / screen.columns - 0.01
        cellHeight: screen.cellHeight + 18
        model: books.listState === "grid" ? books.books : null
        clip: true
        currentIndex: -1
        highlightFollowsCurrentItem: false
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        onMovementStarted: if (screen.hubItem) screen.hubItem.searchField.dropFocus()
        onContentYChanged: Qt.callLater(screen.nearEndCheck)
        onCountChanged: Qt.callLater(screen.nearEndCheck)
        onCurrentIndexChanged: if (cards.activeFocus && currentIndex >= 0) positionViewAtIndex(currentIndex, GridView.Contain)

        header: ZvBooksHub {
            id: hubItem
            width: grid.width - 32
            state_: books
            scroller: grid
            onFiltersRequested: screen.openFilters()
            Component.onCompleted: screen.hubItem = hubItem
        }

        footer: Item {
            width: grid.width - 32
            height: 110 + (books.loadingMore ? 48 : 0)
            ZvSpinner {
                objectName: "booksLoadingMore"
                visible: books.loadingMore
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 12 }
                size: 22
            }
        }

        delegate: BookCard {
            width: screen.cellWidth
            height: screen.cellHeight
            keyFocus: cards.activeFocus && grid.currentIndex === index
            onOpen: books.openBook(index)
            onSample: books.openSample(index)
        }
    }
    property Item hubItem: null

    // The cards by keys, after the hub in the Tab order: arrows move,
    // Enter opens.
    Item {
        id: cards
        objectName: "zvBooksCards"
        activeFocusOnTab: grid.count > 0
        Accessible.role: Accessible.List
        Accessible.name: "All books"
        onActiveFocusChanged: if (activeFocus && (grid.currentIndex < 0 || grid.currentIndex >= grid.count)) grid.currentIndex = 0
        Keys.onLeftPressed: grid.moveCurrentIndexLeft()
        Keys.onRightPressed: grid.moveCurrentIndexRight()
        Keys.onUpPressed: grid.moveCurrentIndexUp()
        Keys.onDownPressed: grid.moveCurrentIndexDown()
        Keys.onReturnPressed: books.openBook(grid.currentIndex)
        Keys.onEnterPressed: books.openBook(grid.currentIndex)
        Keys.onSpacePressed: books.openBook(grid.currentIndex)
    }

    Component {
        id: filterSheet
        LibraryFilterSheet {
            id: body
            property BooksFilterSheetState sheetState: null
            sections: sheetState ? sheetState.sections : []
            canReset: !!sheetState && sheetState.canReset
            applyLabel: sheetState ? sheetState.applyLabel : ""
            applyEnabled: !sheetState || sheetState.applyEnabled
            onToggled: (set, id) => { if (sheetState) sheetState.toggle(set, id) }
            onReset: if (sheetState) sheetState.reset()
            onApply: { const s = ZvKit.sheetOf(body); if (s) s.done(true) }
        }
    }
    function openFilters() {
        const state = books.newFilterSheet()
        ZvSheets.show(screen, filterSheet, {sheetState: state}, {scroll: false, maxFraction: 0.86}, function(applied) {
            books.finishFilters(state, applied === true)
        })
    }
}
