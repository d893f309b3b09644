import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zolvani

// The classes and PDFs of one topic or one folder over the course page. A
// topic lists its classes behind sub-topic rows, and a sub-topic opens as a
// second page with a back button; classes and PDFs sit on two tabs when
// there are both. The search keeps the items whose title holds every typed
// word.
Rectangle {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: sheet
    objectName: "classesSheet"
    property var pageState
    readonly property bool open: pageState.sheetKind.length > 0
    readonly property bool showsPdfs: pageState.sheetShowsPdfs
    color: AppColors.surface
    radius: 20
    visible: open
    // The topic page's scroll offset while a sub-topic page is shown.
    property real savedOffset: 0

    // Pages and tabs slide in from the side they come from.
    function pageIn(fromX) {
        slide.from = fromX * list.width
        ZvKit.play(pageTransition)
    }
    function openSubTopic(key) {
        savedOffset = list.contentY
        pageState.openSubTopic(key)
        list.contentY = list.originY
        pageIn(0.3)
    }
    function closeSubTopic() {
        pageState.closeSubTopic()
        pageIn(-0.3)
        const offset = savedOffset
        Qt.callLater(function() { list.contentY = Math.min(offset, Math.max(list.originY, list.contentHeight - list.height)) })
    }
    function pickPdfs(pdfs) {
        if (pdfs === sheet.showsPdfs) return
        pageState.pickPdfs(pdfs)
        list.contentY = list.originY
        pageIn(pdfs ? 0.3 : -0.3)
    }
    // The sheet takes the keyboard when it opens, so Escape closes it and
    // Tab moves among its own rows rather than the page's under it.
    // It is built by the first opening, so that one counts as well. It stays
    // built once closed, hidden: the keys it held go back to where they were
    // on the page, or Escape and Tab would reach nothing there.
    property var keysKept
    function takeKeys() {
        search.setText(pageState.sheetQuery)
        keysKept = ZvKit.takeKeys(sheet, keysKept)
    }
    onOpenChanged: {
        if (open) return takeKeys()
        ZvKit.giveKeysBack(sheet, keysKept)
        keysKept = undefined
    }
    Component.onCompleted: if (open) takeKeys()
    Connections {
        target: sheet.pageState
        // The query comes back when a sub-topic page closes.
        function onSheetChanged() { if (search.text !== sheet.pageState.sheetQuery) search.setText(sheet.pageState.sheetQuery) }
    }
    // Tab and Shift+Tab go round the sheet's own controls: the page under
    // the scrim takes no keys while the sheet is open. A control that is
    // reached by Tab moves the keyboard itself, so the way out is closed by
    // a stop at each end of the sheet that hands the keyboard round.
    function keysTo(first) { ZvKit.keysRoundTo(sheet, first, [headStop, tailStop]) }
    Item {
        id: headStop
        activeFocusOnTab: sheet.open
        onActiveFocusChanged: if (activeFocus) sheet.keysTo(false)
    }
    // The sheet itself holds the keyboard when it opens.
    Keys.onTabPressed: (event) => {
        event.accepted = sheet.open
        if (sheet.open) keysTo(true)
    }
    Keys.onBacktabPressed: (event) => {
        event.accepted = sheet.open
        if (sheet.open) keysTo(false)
    }
    // A back request on a sub-topic page returns to the topic page.
    Keys.onEscapePressed: (event) => {
        event.accepted = sheet.open
        if (!sheet.open) return
        if (pageState.sheetBackShown) closeSubTopic()
        else pageState.closeSheet()
    }

    ParallelAnimation {
        id: pageTransition
        NumberAnimation { target: list; property: "opacity"; from: 0; to: 1; duration: 260 }
        NumberAnimation { id: slide; target: listShift; property: "x"; to: 0; duration: 260; easing.type: Easing.OutCubic }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        // Dragging the title resizes the sheet and pulls it down to close.
        SheetDragHeader {
            Layout.fillWidth: true
            ColumnLayout {
                width: sheet.width
                spacing: 8
                Rectangle { Layout.alignment: Qt.AlignHCenter; Layout.topMargin: 8; width: 40; height: 4; radius: 2; color: "#C8C8C8" }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: sheet.pageState.sheetBackShown ? 8 : 16; Layout.rightMargin: 8
                    spacing: 6
                    CircleIconButton {
                        objectName: "classesSheetBack"
                        visible: sheet.pageState.sheetBackShown
                        glyph: "arrow_back"
                        tooltip: "Back"
                        onTap: sheet.closeSubTopic()
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Text {
                            objectName: "classesSheetTitle"
                            Layout.fillWidth: true
                            text: sheet.pageState.sheetTitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 17; font.weight: Font.Bold
                            color: cd.ink
                        }
                        Text {
                            objectName: "classesSheetSubtitle"
                            Layout.fillWidth: true
                            text: sheet.pageState.sheetSubtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            color: AppColors.textSecondary
                        }
                    }
                    CircleIconButton { objectName: "classesSheetClose"; glyph: "close"; tooltip: "Close"; onTap: sheet.pageState.closeSheet() }
                }
            }
        }
        Row {
            objectName: "classesSheetTabs"
            visible: sheet.pageState.sheetHasBothTabs
            Layout.leftMargin: 16
            spacing: 8
            ZvChoiceChip {
                objectName: "classesSheetClassesTab"
                label: "Classes"
                count: sheet.pageState.sheetClassCount
                selected: !sheet.showsPdfs
                selectedFill: "#FFD400"; selectedText: "#16140F"
                onTap: sheet.pickPdfs(false)
            }
            ZvChoiceChip {
                objectName: "classesSheetPdfsTab"
                label: "PDFs"
                count: sheet.pageState.sheetPdfCount
                selected: sheet.showsPdfs
                selectedFill: "#FFD400"; selectedText: "#16140F"
                onTap: sheet.pickPdfs(true)
            }
        }
        // The catalogue's own search field, so the sheet's looks like the rest.
        CourseSearchHeader {
            id: search
            objectName: "classesSheetSearch"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            hint: sheet.showsPdfs ? "Search PDFs" : "Search classes"
            onEdited: text => {
                sheet.pageState.sheetQuery = text
                list.contentY = list.originY
            }
            onCleared: {
                sheet.pageState.sheetQuery = ""
                list.contentY = list.originY
            }
        }
        // While the statuses of the classes are refreshed.
        Item {
            id: refreshBar
            objectName: "classesSheetRefreshBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 2
            clip: true
            Rectangle {
                id: runner
                visible: sheet.pageState.sheetRefreshing
                width: parent.width * 0.3; height: 2
                color: cd.indigo
                // Under reduce-motion the runner stands still in the middle.
                x: ThemeSettings.reduceMotion ? (parent.width - width) / 2 : -width
                NumberAnimation on x {
                    // The bar, not the runner: the runner starts outside the bar's clip.
                    running: runner.visible && refreshBar.OnScreen.shown && !ThemeSettings.reduceMotion
                    loops: Animation.Infinite
                    from: -runner.width; to: runner.parent.width
                    duration: 1100
                }
            }
        }
        Item {
            Layout.fillWidth: true; Layout.fillHeight: true
            clip: true
            ZvSpinner { anchors.centerIn: parent; visible: sheet.pageState.sheetStatus === "loading"; size: 24; color: cd.indigo }
            ZvLoadError {
                anchors.centerIn: parent; width: parent.width
                visible: sheet.pageState.sheetStatus === "error"
                error: sheet.pageState.sheetError
                onRetry: sheet.pageState.retryTopic()
            }
            Text {
                objectName: "classesSheetMessage"
                anchors.centerIn: parent
                width: parent.width - 32
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                visible: sheet.pageState.sheetStatus === "ready" && list.count === 0
                text: sheet.pageState.sheetEmptyText
                textFormat: Text.PlainText
                color: AppColors.textSecondary
            }
            Item {
                id: listShift
                width: parent.width; height: parent.height
                SheetDragList {
                    anchors.fill: parent
                    ListView {
                        id: list
                        objectName: "classesSheetList"
                        anchors.fill: parent
                        visible: sheet.pageState.sheetStatus === "ready"
                        boundsBehavior: Flickable.StopAtBounds
                        model: sheet.pageState.sheetRows
                        footer: Item { width: 1; height: 24 }
                        // The row that takes the keyboard is brought into
                        // sight, which also builds the rows after it, so
                        // Tab goes on down the list; rows built again (a
                        // class's status refreshed) take it back.
                        ZvKeysInSight { flickable: list; rows: true }
                        delegate: Loader {
                            width: list.width
                            property var rowData: modelData
                            sourceComponent: modelData.kind === "subTopic" ? subTopicRow
                                           : modelData.kind === "pdf" ? pdfRow : classRow
                        }
                    }
                }
            }
        }
    }
    Component {
        id: subTopicRow
        Item {
            property var rowData: parent ? parent.rowData : ({})
            objectName: "subTopicRow_" + (rowData.subTopicKey || "")
            width: list.width; height: 60
            // The classes behind a sub-topic are reached by keyboard too.
            activeFocusOnTab: true
            readonly property bool visualFocus: activeFocus
            Accessible.role: Accessible.Button
            Accessible.name: rowData.title || ""
            TapKeys.space: true
            TapKeys.onTapped: sheet.openSubTopic(rowData.subTopicKey)
            ZvFocusRing { cornerRadius: 8; anchors.margins: 2 }
            RowLayout {
                anchors { fill: parent; leftMargin: 16; rightMargin: 12 }
                spacing: 10
                FolderTile {
                    visible: (rowData.image || "").length > 0
                    tileHeight: 36
                    url: rowData.image || ""
                }
                Text { Layout.fillWidth: true; text: rowData.title || ""; textFormat: Text.PlainText; elide: Text.ElideRight; font.pixelSize: 14; font.weight: Font.DemiBold; color: cd.ink }
                BlinkingDot { visible: !!rowData.blinking }
                Text { visible: (rowData.newText || "").length > 0; text: rowData.newText || ""; textFormat: Text.PlainText; font.pixelSize: 12; color: AppColors.accentRed }
                Text { text: rowData.meta || ""; textFormat: Text.PlainText; font.pixelSize: 12; color: AppColors.textSecondary }
                Text { text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.textSecondary }
            }
            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: sheet.openSubTopic(rowData.subTopicKey) }
            Rectangle { anchors.bottom: parent.bottom; x: 16; width: parent.width - 32; height: 1; color: cd.hairline }
        }
    }
    Component {
        id: pdfRow
        CoursePdfRow {
            width: list.width
            item: parent ? parent.rowData : ({})
            onOpen: (id) => sheet.pageState.openCoursePdf(sheet, id)
        }
    }
    Component {
        id: classRow
        ClassRow {
            width: list.width
            item: parent ? parent.rowData : ({})
            courseId: sheet.pageState.courseId
            busy: sheet.pageState.busyClassId === (item.id || "")
            onWatch: (id) => sheet.pageState.watchClass(id)
            onToggleComplete: (id) => sheet.pageState.toggleComplete(id)
            onOpenTests: (id) => sheet.pageState.openClassTests(id, true)
            onOpenPdfs: (id) => sheet.pageState.openClassPdfs(id)
        }
    }
    Item {
        id: tailStop
        activeFocusOnTab: sheet.open
        onActiveFocusChanged: if (activeFocus) sheet.keysTo(true)
    }
}
