import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Zolvani

// The e-book library: Paid and Free tabs, a search, filters with a chip for
// every value applied, and a grid of e-books paged as the student scrolls;
// "Read" opens one in the PDF reader.
Item {
    id: page
    objectName: "ebooksScreen"
    property bool free: false
    property var zvRouteKey: 0
    // The field lives in the grid's header; the page reaches it through this.
    property Item searchField: null
    function dropSearchFocus() { if (searchField) searchField.dropFocus() }

    EbooksScreenState {
        id: ebooks
        free: page.free
        onSearchCleared: if (page.searchField) page.searchField.clear()
    }
    Component.onCompleted: ebooks.start()

    readonly property int columns: ebooks.columnsFor(width)
    readonly property real cellWidth: ebooks.cellWidthFor(width)
    // One height for every card: the square cover and the body below it.
    readonly property real cellHeight: cellWidth + ebooks.bodyHeight(AppTheme.textScale)

    function openFilters() {
        const sheetState = ebooks.newFilterSheet()
        ZvSheets.show(page, filtersSheet, { sheetState: sheetState }, { scroll: false, maxFraction: 0.86 }, function(result) {
            sheetState.close()
            if (result && page) ebooks.applyFilters(result)
        })
    }
    function openCover(url) {
        coverViewer.createObject(page, { url: url }).open()
    }
    function nearEndCheck() {
        if (grid.contentHeight <= 0) return
        ebooks.viewEndAt(grid.contentHeight - grid.height - (grid.contentY - grid.originY))
    }

    Rectangle { anchors.fill: parent; color: AppColors.backgroundColor }
    InAppPopupHost { page: "ebooks"; routeKey: page.zvRouteKey }

    Item {
        id: header
        width: parent.width
        height: 60
        ZvBackButton {
            id: back
            objectName: "ebooksBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            onTap: AppRouter.maybePop()
        }
        Text {
            anchors { left: back.right; leftMargin: 6; verticalCenter: parent.verticalCenter }
            text: "Ebooks"
            font.family: "Poppins"; font.pixelSize: 20; font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        ZvButtonBase {
            objectName: "ebooksAllDownloads"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            compact: true
            implicitHeight: 36
            label: "All Downloads"
            glyph: "download"
            hasBorder: true
            borderColor: AppColors.borderLight
            onTap: ebooks.openDownloads()
            ZvFocusRing { cornerRadius: 12 }
        }
    }

    GridView {
        id: grid
        objectName: "ebooksGrid"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        leftMargin: 16
        rightMargin: 6
        cellWidth: (width - 22) / page.columns - 0.01
        cellHeight: page.cellHeight + 10
        model: ebooks.results === "items" ? ebooks.pager : null
        clip: true
        currentIndex: -1
        highlightFollowsCurrentItem: false
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { }
        onContentYChanged: Qt.callLater(page.nearEndCheck)
        onCountChanged: Qt.callLater(page.nearEndCheck)
        onCurrentIndexChanged: if (cards.activeFocus && currentIndex >= 0) positionViewAtIndex(currentIndex, GridView.Contain)
        // A tap anywhere but on the search field lets go of the keyboard;
        // the tap still reaches what it was on.
        TapHandler {
            onTapped: eventPoint => {
                const field = page.searchField
                if (field && !field.contains(field.mapFromItem(grid, eventPoint.position))) field.dropFocus()
            }
        }
        onMovementStarted: page.dropSearchFocus()

        header: Column {
            width: grid.width - 32
            spacing: 12
            bottomPadding: 12

            // Paid and Free.
            Rectangle {
                objectName: "ebooksTabs"
                width: parent.width
                height: 44
                radius: 22
                color: AppColors.softBg
                Row {
                    anchors { fill: parent; margins: 4 }
                    Repeater {
                        model: 2
                        delegate: T.AbstractButton {
                            id: half
                            required property int index
                            readonly property bool isFree: index === 1
                            readonly property bool chosen: ebooks.free === isFree
                            objectName: isFree ? "ebooksTabFree" : "ebooksTabPaid"
                            width: (parent.width) / 2
                            height: parent.height
                            focusPolicy: Qt.TabFocus
                            TapKeys.onTapped: clicked()
                            Accessible.role: Accessible.Button
                            Accessible.name: isFree ? ebooks.freeLabel : ebooks.paidLabel
                            Accessible.selected: chosen
                            onClicked: ebooks.setTab(isFree)
                            background: Rectangle {
                                radius: height / 2
                                color: half.chosen ? AppColors.containerColor : "transparent"
                                Behavior on color { enabled: !AppTheme.reduceMotion; ColorAnimation { duration: 180 } }
                            }
                            contentItem: Text {
                                text: half.isFree ? ebooks.freeLabel : ebooks.paidLabel
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
                                font.weight: half.chosen ? Font.Bold : Font.Medium
                                color: half.chosen ? AppColors.textPrimary : AppColors.textSecondary
                            }
                            ZvFocusRing { cornerRadius: half.height / 2 }
                        }
                    }
                }
            }

            Row {
                width: parent.width
                spacing: 10
                LibrarySearchField {
                    id: search
                    fieldName: "ebooksSearchField"
                    width: parent.width - filters.width - 10
                    hint: ebooks.searchHint
                    onEdited: text => ebooks.searchChanged(text)
                    Component.onCompleted: page.searchField = search
                }
                LibraryFiltersButton {
                    id: filters
                    count: ebooks.activeCount
                    onClicked: page.openFilters()
                }
            }

            Flow {
                objectName: "ebooksActiveChips"
                visible: ebooks.activeCount > 0
                width: parent.width
                spacing: 8
                Repeater {
                    // The applied filter values: a handful at most.
                    model: ebooks.activeChips
                    delegate: LibraryActiveFilterChip {
                        required property var modelData
                        objectName: "ebooksActiveChip_" + modelData.index
                        label: modelData.label
                        onClicked: ebooks.removeChip(modelData.index)
                    }
                }
            }

            Item {
                visible: ebooks.results === "loading"
                width: parent.width; height: 160
                ZvSpinner { objectName: "ebooksLoading"; anchors.centerIn: parent; size: 28; color: "#E8A500" }
            }
            Text {
                objectName: "ebooksFailure"
                visible: ebooks.results === "failed"
                width: parent.width
                topPadding: 48
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Couldn't load ebooks. Check your connection and try again."
                font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
                color: AppColors.textSecondary
            }
            LibraryEmptyState {
                objectName: "ebooksEmpty"
                visible: ebooks.results === "empty"
                width: parent.width
                topPadding: 40
                title: ebooks.emptyTitle
                message: ebooks.emptyHasAction ? "Try a different search, or clear the filters to see every ebook."
                                               : "New ebooks will show up here."
                hasAction: ebooks.emptyHasAction
                onAction: ebooks.clearSearchAndFilters()
            }
        }

        footer: Item {
            width: grid.width - 32
            height: 40 + (ebooks.pager.loadingMore ? 40 : 0)
            ZvSpinner {
                visible: ebooks.pager.loadingMore
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 8 }
                size: 22
                color: "#E8A500"
            }
        }

        delegate: Item {
            id: cell
            required property int index
            required property string itemId
            required property string title
            required property string cover
            required property bool isFree
            required property string languageLine
            required property bool hasLanguages
            width: page.cellWidth
            height: page.cellHeight

            Rectangle {
                id: card
                objectName: "ebookCard_" + cell.itemId
                anchors.fill: parent
                radius: 14
                color: AppColors.containerColor
                border.width: 1
                border.color: AppColors.borderLight
                Accessible.role: Accessible.Button
                Accessible.name: cell.title
                TapHandler { onTapped: ebooks.read(cell.index) }

                Item {
                    id: coverBox
                    x: 8; y: 8
                    width: parent.width - 16
                    height: parent.width - 16
                    Rectangle { anchors.fill: parent; radius: 10; color: AppColors.softBg }
                    Text {
                        anchors.centerIn: parent
                        visible: cell.cover === "" || picture.status !== CachedNetworkImage.Ready
                        text: "menu_book"
                        font.family: "Material Icons Round"; font.pixelSize: 36
                        color: AppColors.textTertiary
                    }
                    CachedNetworkImage {
                        id: picture
                        objectName: "ebookCover"
                        visible: cell.cover !== ""
                        anchors.fill: parent
                        url: cell.cover
                        fit: CachedNetworkImage.Contain
                        decodeWidth: page.width / 2
                        TapHandler { onTapped: page.openCover(cell.cover) }
                    }
                    ZvTag {
                        visible: cell.isFree
                        x: 6; y: 6
                        label: "FREE"
                        hasBackground: true; background: "#1E7A47"
                        hasForeground: true; foreground: "white"
                    }
                }
                Column {
                    anchors { top: coverBox.bottom; topMargin: 8; left: parent.left; right: parent.right; leftMargin: 8; rightMargin: 8 }
                    height: 66 * AppTheme.textScale
                    spacing: 2
                    Text {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: cell.title
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.DemiBold
                        color: AppColors.textPrimary
                    }
                    LibraryLanguageLine {
                        width: parent.width
                        text: cell.languageLine
                        showIcon: cell.hasLanguages
                    }
                }
                LibraryReadButton {
                    objectName: "ebookRead"
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8; bottomMargin: 10 }
                    fill: ebooks.readColor
                    onClicked: ebooks.read(cell.index)
                }
            }
            ZvFocusRing {
                control: card
                cornerRadius: 14
                visible: cards.activeFocus && grid.currentIndex === cell.index
            }
        }
    }

    // The cards by keys, after the search and filters in the Tab order.
    Item {
        id: cards
        objectName: "ebooksCards"
        activeFocusOnTab: grid.count > 0
        Accessible.role: Accessible.List
        Accessible.name: "Ebooks"
        onActiveFocusChanged: if (activeFocus && (grid.currentIndex < 0 || grid.currentIndex >= grid.count)) grid.currentIndex = 0
        Keys.onLeftPressed: grid.moveCurrentIndexLeft()
        Keys.onRightPressed: grid.moveCurrentIndexRight()
        Keys.onUpPressed: grid.moveCurrentIndexUp()
        Keys.onDownPressed: grid.moveCurrentIndexDown()
        Keys.onReturnPressed: ebooks.read(grid.currentIndex)
        Keys.onEnterPressed: ebooks.read(grid.currentIndex)
        Keys.onSpacePressed: ebooks.read(grid.currentIndex)
    }

    Component {
        id: coverViewer
        LibraryCoverViewer { }
    }

    Component {
        id: filtersSheet
        LibraryFilterSheet {
            id: sheetBody
            property EbookFilterSheetState sheetState
            sections: sheetState ? sheetState.sections : []
            message: sheetState ? sheetState.message : ""
            loading: sheetState ? sheetState.loading : false
            canReset: sheetState ? sheetState.canReset : false
            applyLabel: sheetState ? sheetState.applyLabel : ""
            applyEnabled: sheetState ? sheetState.applyEnabled : true
            onToggled: (section, key) => sheetState.toggle(section, key)
            onReset: sheetState.reset()
            onApply: { const s = ZvKit.sheetOf(sheetBody); if (s) s.done(sheetState) }
        }
    }
}
