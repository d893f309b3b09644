import QtQuick
import QtQuick.Layouts
import Zolvani

// The Content tab: topics narrowed by section chips, or the folder tree
// walked in place with a back row; what to expect when there is nothing yet.
Column {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: tab
    objectName: "contentTabBody"
    property var pageState
    property real bottomClearance: 0
    // Kept free at the right for a control floating over the list: the
    // rows are this wide.
    property real rightClearance: 0
    readonly property real rowWidth: width - rightClearance
    // The scroll view that holds the tab, and how much of its top the
    // pinned header covers.
    property Flickable listScroller: null
    property real topObstruction: 0
    signal openRecent()
    width: parent ? parent.width : 0
    spacing: 0

    readonly property bool folderView: pageState.folderView
    readonly property var folder: pageState.folder

    // Going down keeps the list's top in view; going up puts the list back
    // where it was when that level was entered.
    function enterFolder(name) {
        pageState.enterFolder(name, listScroller ? listScroller.contentY : 0)
    }
    function leaveFolder() {
        const offset = pageState.leaveFolder()
        if (offset < 0 || !listScroller) return
        Qt.callLater(function() {
            if (!tab.listScroller) return
            const most = Math.max(0, tab.listScroller.contentHeight - tab.listScroller.height)
            tab.listScroller.contentY = Math.max(0, Math.min(offset, most))
        })
    }
    Connections {
        target: tab.pageState
        function onFolderEntered() {
            Qt.callLater(function() {
                if (!tab.listScroller) return
                const top = listAnchor.mapToItem(tab.listScroller.contentItem, 0, 0).y - tab.topObstruction
                if (top < tab.listScroller.contentY) tab.listScroller.contentY = Math.max(0, top)
            })
        }
    }

    // "Class Schedule" card.
    Rectangle {
        objectName: "classScheduleButton"
        x: 16; width: tab.rowWidth - 32; height: 60; radius: 14
        color: cd.amberSoft
        border.color: Qt.rgba(0.96, 0.62, 0.04, 0.35)
        // Tab reaches the card, Enter or Space opens the schedule; the
        // keys come back here when the schedule closes.
        activeFocusOnTab: true
        readonly property bool visualFocus: activeFocus
        Accessible.role: Accessible.Button
        Accessible.name: "Class Schedule"
        TapKeys.space: true
        TapKeys.onTapped: tab.openRecent()
        ZvFocusRing { cornerRadius: 14 }
        RowLayout {
            anchors { fill: parent; leftMargin: 14; rightMargin: 12 }
            spacing: 12
            Text { text: "event"; font.family: "Material Icons Round"; font.pixelSize: 22; color: cd.amber }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    spacing: 8
                    Text { text: "Class Schedule"; font.pixelSize: 14; font.weight: Font.Bold; color: cd.amberDeep }
                    Rectangle {
                        implicitWidth: upd.implicitWidth + 12; implicitHeight: 16; radius: 8; color: "#DC2626"
                        Text { id: upd; anchors.centerIn: parent; text: "\u25CF UPDATED"; color: "white"; font.pixelSize: 9; font.weight: Font.Bold }
                    }
                }
                // Filling the column lets it take the row's free width, so the
                // chevron goes to the end instead of the gap opening after the icon.
                Text { objectName: "scheduleSubtitle"; Layout.fillWidth: true; elide: Text.ElideRight; text: tab.pageState.scheduleSubtitle; textFormat: Text.PlainText; font.pixelSize: 12; color: cd.ink2 }
            }
            Text { text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 22; color: cd.amber }
        }
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tab.openRecent() }
    }
    Item { width: 1; height: 10 }

    // Section chips.
    Flickable {
        visible: !tab.folderView && tab.pageState.sectionChips.length > 0
        x: 16; width: tab.rowWidth - 16; height: visible ? 44 : 0
        contentWidth: chipRow.implicitWidth + 16
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        Row {
            id: chipRow
            spacing: 8
            Repeater {
                model: tab.pageState.sectionChips
                delegate: ZvChoiceChip {
                    objectName: "sectionChip_" + index
                    label: modelData.label
                    selected: modelData.selected
                    selectedFill: "#FFD400"
                    selectedText: "#16140F"
                    onTap: tab.pageState.selectSection(index)
                }
            }
        }
    }

    Item { id: listAnchor; width: 0; height: 0 }

    // Spinner, failure and the empty view.
    Item {
        width: tab.rowWidth; height: 120
        visible: tab.status === "loading"
        ZvSpinner { anchors.centerIn: parent; size: 24; color: cd.indigo }
    }
    readonly property string status: folderView && pageState.contentStatus === "ready" ? folder.status : pageState.contentStatus
    Text {
        objectName: "contentError"
        visible: tab.status === "error" && !tab.folderView
        width: tab.rowWidth; height: visible ? 80 : 0
        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        text: tab.pageState.contentError
        textFormat: Text.PlainText
        color: AppColors.textSecondary
    }
    // Back row of the folder tree.
    Item {
        objectName: "folderBackRow"
        visible: tab.folderView && tab.pageState.contentStatus === "ready" && (tab.folder.backName || "").length > 0
        width: tab.rowWidth; height: visible ? 48 : 0
        Accessible.role: Accessible.Button
        Accessible.name: "Back from " + (tab.folder.backName || "")
        RowLayout {
            anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
            spacing: 8
            Text { text: "arrow_back"; font.family: "Material Icons Round"; font.pixelSize: 20; color: cd.ink }
            Text { textFormat: Text.PlainText; Layout.fillWidth: true; text: tab.folder.backName || ""; elide: Text.ElideRight; font.pixelSize: 14; font.weight: Font.DemiBold; color: cd.ink }
        }
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tab.leaveFolder() }
        Rectangle { anchors.bottom: parent.bottom; x: 16; width: parent.width - 32; height: 1; color: cd.hairline }
    }
    Column {
        objectName: "folderGone"
        visible: tab.folderView && tab.status === "gone"
        width: tab.rowWidth; spacing: 8; topPadding: 24
        Text { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: "This folder isn't here any more"; color: AppColors.textSecondary }
        Text {
            objectName: "backToAllFolders"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Back to all folders"; color: cd.indigo; font.weight: Font.DemiBold
            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tab.pageState.reloadContent() }
        }
    }
    ZvLoadError {
        visible: tab.folderView && tab.status === "error"
        width: tab.rowWidth
        error: tab.folder.error || tab.pageState.contentError
        onRetry: tab.pageState.reloadContent()
    }
    Column {
        objectName: "noClassesYet"
        visible: tab.status === "empty" && !(tab.folderView && (tab.folder.backName || "").length > 0)
        width: tab.rowWidth; spacing: 6; topPadding: 32; bottomPadding: 32
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64; height: 64; radius: 32; color: cd.indigoSoft
            Text { anchors.centerIn: parent; text: tab.pageState.course.startDate ? "event" : "video_library"; font.family: "Material Icons Round"; font.pixelSize: 30; color: cd.indigo }
        }
        Text {
            width: parent.width; horizontalAlignment: Text.AlignHCenter
            text: tab.pageState.course.startDate ? "Classes start " + tab.pageState.course.startDate : "Classes will be added soon"
            textFormat: Text.PlainText
            font.pixelSize: 15; font.weight: Font.Bold; color: cd.ink
        }
        Text {
            width: parent.width; horizontalAlignment: Text.AlignHCenter
            text: tab.pageState.course.startDate ? "Each class shows here when it goes live." : "Classes and their notes show here as they are added."
            textFormat: Text.PlainText
            font.pixelSize: 12; color: AppColors.textSecondary
        }
    }
    Text {
        visible: tab.folderView && tab.status === "empty" && (tab.folder.backName || "").length > 0
        width: tab.rowWidth; height: visible ? 80 : 0
        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        text: "Content will be uploaded soon"; color: AppColors.textSecondary
    }

    // Topics.
    ZvWindowedRows {
        objectName: "topicRows"
        width: tab.rowWidth
        scroller: tab.listScroller
        rowHeight: 64
        model: !tab.folderView && tab.status === "ready" ? tab.pageState.topics : []
        delegate: Item {
            id: topicRow
            required property var modelData
            objectName: "topicRow_" + modelData.id
            width: tab.rowWidth; height: 64
            // Tab reaches each topic, Enter or Space opens it.
            activeFocusOnTab: true
            readonly property bool visualFocus: activeFocus
            Accessible.role: Accessible.Button
            Accessible.name: modelData.name
            TapKeys.space: true
            TapKeys.onTapped: tab.pageState.openTopic(modelData.id)
            ZvFocusRing { cornerRadius: 8; anchors.margins: 2 }
            RowLayout {
                anchors { fill: parent; leftMargin: 16; rightMargin: 12 }
                spacing: 10
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text { textFormat: Text.PlainText; Layout.fillWidth: true; text: modelData.name; elide: Text.ElideRight; font.pixelSize: 15; font.weight: Font.DemiBold; color: cd.ink }
                    RowLayout {
                        spacing: 4
                        Text { visible: modelData.done; text: "check_circle"; font.family: "Material Icons Round"; font.pixelSize: 14; color: cd.green }
                        Text { textFormat: Text.PlainText; Layout.fillWidth: true; text: modelData.meta; elide: Text.ElideRight; font.pixelSize: 12; color: AppColors.textSecondary }
                    }
                }
                BlinkingDot { visible: modelData.blinking }
                Text { visible: modelData.newText.length > 0; text: modelData.newText; textFormat: Text.PlainText; font.pixelSize: 12; color: AppColors.accentRed }
                Text { text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.textSecondary }
            }
            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tab.pageState.openTopic(modelData.id) }
            Rectangle { anchors.bottom: parent.bottom; x: 16; width: parent.width - 32; height: 1; color: cd.hairline }
        }
    }

    // The shown folder level.
    // Only the rows in the page's window are made: a class, a folder or a
    // PDF each promises its usual height until it is made.
    ZvSizedRows {
        objectName: "folderRows"
        width: tab.rowWidth
        scroller: tab.listScroller
        model: tab.folderView && tab.status === "ready" ? tab.folder.rows : []
        heightOf: function(entry) { return entry.kind === "class" ? 110 : entry.kind === "folder" ? 64 : 72 }
        delegate: Loader {
            required property var modelData
            required property int index
            sourceComponent: modelData.kind === "class" ? classComponent : (modelData.kind === "folder" ? folderComponent : pdfComponent)
            property var rowData: modelData
        }
    }
    Component {
        id: classComponent
        ClassRow {
            item: parent ? parent.rowData : ({})
            width: tab.rowWidth
            courseId: tab.pageState.courseId
            busy: tab.pageState.busyClassId === (item.id || "")
            onWatch: (id) => tab.pageState.watchClass(id)
            onToggleComplete: (id) => tab.pageState.toggleComplete(id)
            onOpenTests: (id) => tab.pageState.openClassTests(id, false)
            onOpenPdfs: (id) => tab.pageState.openClassPdfs(id)
        }
    }
    Component {
        id: folderComponent
        Item {
            property var rowData: parent ? parent.rowData : ({})
            objectName: "folderRow_" + (rowData.title || "")
            width: tab.rowWidth; height: 64
            Accessible.role: Accessible.Button
            Accessible.name: rowData.meta ? rowData.title + ", " + rowData.meta : (rowData.title || "")
            // Tab reaches each folder, Enter or Space opens it.
            activeFocusOnTab: true
            readonly property bool visualFocus: activeFocus
            TapKeys.space: true
            TapKeys.onTapped: tab.enterFolder(rowData.title)
            ZvFocusRing { cornerRadius: 8; anchors.margins: 2 }
            RowLayout {
                anchors { fill: parent; leftMargin: 16; rightMargin: 12 }
                spacing: 12
                FolderTile { }
                ColumnLayout {
                    Layout.fillWidth: true; spacing: 2
                    Text { textFormat: Text.PlainText; Layout.fillWidth: true; text: rowData.title || ""; elide: Text.ElideRight; font.pixelSize: 14; font.weight: Font.DemiBold; color: cd.ink }
                    Text { textFormat: Text.PlainText; visible: (rowData.meta || "").length > 0; text: rowData.meta || ""; font.pixelSize: 12; color: AppColors.textSecondary }
                }
                // The folder being fetched from its row.
                ZvSpinner { visible: tab.pageState.pendingFolder === (rowData.title || ""); size: 18; color: cd.indigo }
                Text { visible: tab.pageState.pendingFolder !== (rowData.title || ""); text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 22; color: AppColors.textSecondary }
            }
            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tab.enterFolder(rowData.title) }
            Rectangle { anchors.bottom: parent.bottom; x: 16; width: parent.width - 32; height: 1; color: cd.hairline }
        }
    }
    Component {
        id: pdfComponent
        CoursePdfRow {
            width: tab.rowWidth
            folderTile: true
            item: parent ? parent.rowData : ({})
            onOpen: (id) => tab.pageState.openCoursePdf(tab, id)
        }
    }
    Item { width: 1; height: tab.bottomClearance }
}
