import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Zolvani

// The tests of one package: header, progress, the suggested test, sections,
// type tabs, tag chips, search and attempt filter, then the tests in one or
// more columns, loaded page by page.
Rectangle {
    id: screen
    objectName: "testSeriesListScreen"
    // Escape leaves the page as its back button does.
    property string packageId
    property var packageName
    property string testType: "test-series"
    property bool isPyq: false
    property var packageImage
    property bool isTempPkg: false

    readonly property alias listState: seriesState
    color: AppColors.surface

    TestSeriesListState {
        id: seriesState
        objectName: "seriesListState"
        packageId: screen.packageId
        packageName: screen.packageName
        testType: screen.testType
        isPyq: screen.isPyq
        packageImage: screen.packageImage
        isTempPkg: screen.isTempPkg
    }

    // --- header
    Item {
        id: header
        width: parent.width
        height: 60
        ZvBackButton {
            id: back
            objectName: "seriesListBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            onTap: AppRouter.maybePop()
        }
        ExtendedNetworkImage {
            id: emblem
            visible: !!screen.packageImage
            anchors { left: back.right; leftMargin: 4; verticalCenter: parent.verticalCenter }
            width: visible ? 36 : 0; height: 36
            url: screen.packageImage || ""
        }
        Text {
            objectName: "seriesListTitle"
            anchors { left: emblem.right; leftMargin: 10; right: journey.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            text: seriesState.title
            font.pixelSize: 17; font.bold: true
            color: AppColors.textPrimary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        ZvHeaderPill {
            id: journey
            objectName: "seriesJourneyPill"
            visible: seriesState.journeyAvailable
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            width: visible ? implicitWidth : 0
            label: "Series journey"
            onTap: seriesState.openJourney()
        }
    }

    ZvSpinner {
        anchors.centerIn: parent
        visible: seriesState.loading && list.count === 0
        size: 28
    }

    readonly property int columns: DesktopColumns.count(4, list.width, 560)

    ColumnLinesModel {
        id: lines
        source: seriesState.tests
        columns: screen.columns
        cellRole: "row"
    }

    ZvSearchHeaderList {
        id: list
        objectName: "seriesList"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        visible: !(seriesState.loading && count === 0)
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: lines
        C.ScrollBar.vertical: C.ScrollBar {}
        // The next page is asked for when the last line comes within 200 px
        // of the window's bottom (a list too short to scroll shows it at
        // once). The last line's own place decides, not the content height,
        // which the view only estimates while it builds lines lazily.
        // Checked once the view is laid out, never from within a change:
        // the footer growing or shrinking moves the view, which must not ask
        // again from inside that change. The list has left its end only well
        // away from it, past what a changing footer moves the view by.
        function checkNearEnd() {
            noteReadingRow()
            const remaining = ZvKit.rowEndBelowView(list, count - 1)
            if (remaining < 200) seriesState.nearEnd()
            else if (remaining > 600) seriesState.leftEnd()
        }
        onContentYChanged: Qt.callLater(checkNearEnd)
        onContentHeightChanged: Qt.callLater(checkNearEnd)
        // A change of columns lays the lines out afresh, which puts the view
        // back at its top: the row read at the top before (noted once the
        // view settles after each move) is shown there again.
        property int readingRow: -1
        function noteReadingRow() {
            readingRow = ZvKit.rowValueAt(list, contentY + 1, "firstIndex", -1)
        }
        Connections {
            target: lines
            function onColumnsChanged() {
                if (list.readingRow >= 0)
                    list.positionViewAtIndex(Math.floor(list.readingRow / lines.columns), ListView.Beginning)
            }
        }
        // Pull to refresh: overshooting the top by 70 px.
        onDragEnded: if (contentY < originY - 70) seriesState.pullToRefresh()
        // The header grows as its parts arrive; until the student scrolls,
        // the list stays at its top so the header is seen whole.
        property bool scrolledByUser: false
        onMovementStarted: scrolledByUser = true
        onOriginYChanged: if (!scrolledByUser) contentY = originY

        header: Column {
            width: list.width
            spacing: 12
            bottomPadding: 12

            // progress summary
            Column {
                objectName: "progressSummary"
                x: 16
                width: parent.width - 32
                spacing: 6
                Text {
                    objectName: "progressText"
                    textFormat: Text.StyledText
                    text: "<b>" + seriesState.progress.attempted + "</b> of " + seriesState.progress.total + " attempted"
                    font.pixelSize: 14
                    color: AppColors.textPrimary
                }
                ZvProgressBar {
                    width: parent.width
                    height: 5
                    value: seriesState.progress.fraction
                }
                Text {
                    objectName: "bestAccuracy"
                    text: "Best score " + seriesState.progress.best + "      Accuracy " + seriesState.progress.accuracy
                    font.pixelSize: 13
                    color: AppColors.textSecondary
                }
            }

            SuggestedTestCard {
                visible: !!seriesState.suggested
                x: 16
                width: parent.width - 32
                height: visible ? implicitHeight : 0
                row: seriesState.suggested || ({})
                onStart: seriesState.startTest(-1)
                onSolutions: seriesState.openSolution(-1)
                onAnalysis: seriesState.openAnalysis(-1)
            }

            // stage and kind rows
            Flow {
                objectName: "stageChips"
                visible: seriesState.stageChips.length > 0
                x: 16; width: parent.width - 32
                spacing: 8
                Repeater {
                    model: seriesState.stageChips
                    delegate: ZvChoiceChip {
                        required property var modelData
                        label: modelData.label
                        selected: modelData.selected
                        onTap: seriesState.selectStage(modelData.stage)
                    }
                }
            }
            Flow {
                objectName: "kindChips"
                visible: seriesState.kindChips.length > 0
                x: 16; width: parent.width - 32
                spacing: 8
                Repeater {
                    model: seriesState.kindChips
                    delegate: ZvChoiceChip {
                        required property var modelData
                        label: modelData.label
                        selected: modelData.selected
                        onTap: seriesState.selectSectionAt(modelData.index)
                    }
                }
            }

            // type tabs
            Column {
                visible: seriesState.showTypeTabs
                width: parent.width
                Flickable {
                    width: parent.width
                    height: 40
                    contentWidth: tabsRow.implicitWidth + 32
                    clip: true
                    Row {
                        id: tabsRow
                        x: 16
                        spacing: 18
                        Repeater {
                            model: seriesState.typeTabs
                            delegate: T.AbstractButton {
                                id: tab
                                required property var modelData
                                objectName: "typeTab_" + modelData.value
                                height: 40
                                checkable: true
                                checked: modelData.selected
                                Accessible.role: Accessible.PageTab
                                Accessible.name: modelData.label
                                onClicked: seriesState.selectType(modelData.value)
                                contentItem: Text {
                                    textFormat: Text.StyledText
                                    text: ZvKit.escaped(tab.modelData.label) + (tab.modelData.total !== ""
                                          ? " <span style=\"font-size:11px; color:" + AppColors.textTertiary + "\">" + tab.modelData.total + "</span>" : "")
                                    font.pixelSize: 14; font.bold: tab.modelData.selected
                                    color: AppColors.textPrimary
                                    verticalAlignment: Text.AlignVCenter
                                }
                                background: Rectangle {
                                    y: parent.height - 2
                                    width: parent.width; height: 2
                                    color: tab.modelData.selected ? AppColors.accentAmber : "transparent"
                                }
                            }
                        }
                    }
                }
                Rectangle { width: parent.width; height: 1; color: AppColors.divider }
            }

            // tag chips
            Flickable {
                objectName: "tagChips"
                visible: seriesState.showTagChips
                width: parent.width
                height: visible ? 36 : 0
                contentWidth: chipsRow.implicitWidth + 32
                clip: true
                Row {
                    id: chipsRow
                    x: 16
                    spacing: 8
                    Repeater {
                        model: seriesState.chipTags
                        delegate: ZvChoiceChip {
                            required property string modelData
                            objectName: "tagChip_" + modelData
                            label: modelData
                            selected: seriesState.selectedTag === modelData
                            onTap: seriesState.selectTag(modelData)
                        }
                    }
                }
            }

            // search and filter
            Row {
                visible: seriesState.showSearchRow
                x: 16
                width: parent.width - 32
                spacing: 8
                C.TextField {
                    id: search
                    objectName: "seriesSearchField"
                    width: parent.width - 48
                    height: 40
                    leftPadding: 36
                    rightPadding: clear.visible ? 36 : 12
                    placeholderText: "Search tests"
                    color: AppColors.textPrimary
                    placeholderTextColor: AppColors.textTertiary
                    inputMethodHints: Qt.ImhNoPredictiveText
                    onTextEdited: seriesState.onSearch(text)
                    // Escape first empties a search that holds text, as in
                    // the other test lists; an empty one lets it leave the page.
                    Keys.onEscapePressed: (event) => {
                        if (text !== "") clear.clicked()
                        else event.accepted = false
                    }
                    background: Rectangle {
                        radius: 10
                        color: AppColors.containerColor
                        border.color: AppColors.divider
                    }
                    Text {
                        x: 10; anchors.verticalCenter: parent.verticalCenter
                        text: "search"; font.family: "Material Icons Round"; font.pixelSize: 20
                        color: AppColors.textSecondary
                    }
                    ZvSearchClear {
                        id: clear
                        objectName: "seriesSearchClear"
                        field: search
                        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                        width: 32; height: 32
                        glyphSize: 18
                        C.ToolTip.visible: hovered
                        C.ToolTip.text: "Clear search"
                        onCleared: seriesState.onSearch("")
                    }
                    Connections {
                        target: seriesState
                        function onChanged() { if (seriesState.searchText === "" && search.text !== "") search.clear() }
                    }
                }
                T.AbstractButton {
                    id: filterButton
                    objectName: "attemptFilterButton"
                    width: 40; height: 40
                    Accessible.role: Accessible.Button
                    Accessible.name: "Filter tests: " + seriesState.filterLabels[seriesState.filter]
                    TapKeys.onTapped: clicked()
                    onClicked: filterMenu.visible ? filterMenu.close() : filterMenu.open()
                    ZvFocusRing { cornerRadius: 10 }
                    background: Rectangle {
                        radius: 10
                        color: seriesState.filter !== 0 ? AppColors.textPrimary : AppColors.containerColor
                        border.color: AppColors.divider
                    }
                    contentItem: Text {
                        text: "tune"; font.family: "Material Icons Round"; font.pixelSize: 20
                        color: seriesState.filter !== 0 ? AppColors.surface : AppColors.textPrimary
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    }
                    T.Popup {
                        id: filterMenu
                        objectName: "attemptFilterMenu"
                        implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        y: parent ? parent.height + 6 : 0
                        x: parent ? parent.width - width : 0
                        width: 190
                        padding: 6
                        closePolicy: T.Popup.CloseOnPressOutside | T.Popup.CloseOnEscape
                        // The menu takes the keys while open, on the filter in
                        // force, and gives them back to its button.
                        focus: true
                        property bool keysWereOnButton: false
                        onAboutToShow: keysWereOnButton = filterButton.activeFocus
                        onOpened: {
                            const chosen = filterOptions.itemAt(seriesState.filter) || filterOptions.itemAt(0)
                            if (chosen) chosen.forceActiveFocus(keysWereOnButton ? Qt.TabFocusReason : Qt.PopupFocusReason)
                        }
                        onClosed: if (keysWereOnButton) filterButton.forceActiveFocus(Qt.TabFocusReason)
                        background: Rectangle { radius: 10; color: AppColors.containerColor; border.color: AppColors.divider }
                        contentItem: Column {
                            Repeater {
                                id: filterOptions
                                model: seriesState.filterLabels
                                delegate: T.AbstractButton {
                                    id: option
                                    required property string modelData
                                    required property int index
                                    objectName: "attemptFilter" + index
                                    width: 178; height: 40
                                    Accessible.role: Accessible.Button
                                    Accessible.name: modelData
                                    TapKeys.onTapped: clicked()
                                    onClicked: { filterMenu.close(); seriesState.setFilter(index) }
                                    ZvFocusRing { cornerRadius: 6 }
                                    contentItem: Row {
                                        leftPadding: 10
                                        spacing: 8
                                        Text {
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: 20
                                            text: seriesState.filter === option.index ? "check" : ""
                                            font.family: "Material Icons Round"; font.pixelSize: 18
                                            color: AppColors.textPrimary
                                        }
                                        Text {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: option.modelData
                                            font.pixelSize: 14
                                            color: AppColors.textPrimary
                                        }
                                    }
                                    background: Rectangle { radius: 6; color: option.hovered ? AppColors.softBg : "transparent" }
                                }
                            }
                        }
                    }
                }
            }

            // empty, error or loading states of the list itself
            Item {
                width: parent.width
                height: visible ? 160 : 0
                visible: list.count === 0 && !(seriesState.loading && !seriesState.narrowed)
                ZvSpinner { anchors.centerIn: parent; visible: seriesState.loading; size: 24 }
                Text {
                    objectName: "seriesListEmpty"
                    anchors.centerIn: parent
                    width: parent.width - 48
                    visible: !seriesState.loading && !seriesState.failed
                    text: seriesState.emptyText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: AppColors.textSecondary
                }
                ZvLoadError {
                    objectName: "seriesListError"
                    anchors.fill: parent
                    visible: !seriesState.loading && seriesState.failed
                    error: seriesState.errorText
                    onRetry: seriesState.retry()
                }
            }
        }

        delegate: Item {
            id: line
            required property var cells
            required property int firstIndex
            width: list.width
            readonly property int side: screen.columns > 1 ? 24 : 16
            // A line is built before its cards are laid out: until then it
            // counts as one card high, or the view would build every line
            // of a page at once and find its end at once.
            height: Math.max(lineRow.height, 72) + 10
            DesktopColumnsRow {
                id: lineRow
                x: line.side
                width: list.width - 2 * line.side
                count: screen.columns
                equalHeight: true
                Repeater {
                    model: line.cells
                    delegate: TestRowCard {
                        required property var modelData
                        required property int index
                        readonly property int rowIndex: line.firstIndex + index
                        row: modelData
                        onStart: seriesState.startTest(rowIndex)
                        onSolutions: seriesState.openSolution(rowIndex)
                        onAnalysis: seriesState.openAnalysis(rowIndex)
                    }
                }
            }
        }

        footer: ZvMoreFooter {
            objectName: "seriesListMoreError"
            view: list
            bottomPadding: 24
            loadingMore: seriesState.loadingMore
            failed: seriesState.loadMoreFailed
            onRetry: seriesState.retryMore()
        }
    }

}
