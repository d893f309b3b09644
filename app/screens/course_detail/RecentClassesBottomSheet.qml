import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zolvani

// The class schedule of the open course: Upcoming, Live and Previous, the
// watch chips, a title search, pages as the list nears its end.
Rectangle {
    id: root
    objectName: "recentClassesSheet"
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    property string courseId
    signal classTapped(string classId)
    signal classPdfTapped(string classId)
    signal closeRequested()

    color: palette.window
    radius: 20
    readonly property color accent: AppColors.dark ? "#FFD400" : "#8A6420"
    readonly property var tabLabels: ["Upcoming", "Live", "Previous"]
    readonly property var watchLabels: ["All", "Not Watched", "Partially Watched", "Watched"]
    readonly property real thumbWidth: Math.max(100, Math.min(200, ((Window.width > 0 ? Window.width : width) - 32) * 0.34))
    readonly property var chipPreset: recent.watchChipPreset(width, AppTheme.textScale)

    CourseRecentClassesSheet {
        id: recent
        courseId: root.courseId
        Component.onCompleted: {
            fitToWindow(Qt.size(root.Window.width, root.Window.height));
            start();
        }
        onScrollToTop: if (list.contentY > list.originY) list.positionViewAtBeginning()
    }
    readonly property alias sheetState: recent

    // While open the sheet holds the keyboard: Escape asks to close it, Tab
    // goes round its own controls, and the keys go back to what held them
    // (the Class Schedule card, by keyboard) when it closes. It is built at
    // each opening and unloaded at the closing.
    property var keysKept
    Component.onCompleted: keysKept = ZvKit.takeKeys(root, keysKept)
    // The page calls it as it closes the sheet, before unloading it.
    function giveKeysBack() {
        ZvKit.giveKeysBack(root, keysKept)
        keysKept = undefined
    }
    function keysTo(first) { ZvKit.keysRoundTo(root, first, [headStop, tailStop]) }
    Item {
        id: headStop
        activeFocusOnTab: true
        onActiveFocusChanged: if (activeFocus) root.keysTo(false)
    }
    Keys.onTabPressed: (event) => {
        event.accepted = true
        keysTo(true)
    }
    Keys.onBacktabPressed: (event) => {
        event.accepted = true
        keysTo(false)
    }
    Keys.onEscapePressed: (event) => {
        event.accepted = true
        root.closeRequested()
    }

    ClassMarkingDialog { text: recent.markingText }
    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        SheetDragHeader {
            Layout.fillWidth: true
            ColumnLayout {
                width: root.width
                spacing: 8
                Rectangle { Layout.alignment: Qt.AlignHCenter; Layout.topMargin: 8; width: 40; height: 4; radius: 2; color: "#C8C8C8" }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 8
                    Label {
                        text: "Upcoming, Live and Previous Classes"
                        font.bold: true
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                        font.pixelSize: 18
                        Layout.fillWidth: true
                    }
                    ToolButton { objectName: "recentSheetClose"; text: "\u2715"; onClicked: root.closeRequested() }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    Repeater {
                        model: 3
                        delegate: Button {
                            required property int index
                            objectName: "recentTab_" + root.tabLabels[index]
                            Layout.fillWidth: true
                            flat: recent.tab !== index
                            font.bold: recent.tab === index
                            text: root.tabLabels[index] + (recent.tabBadges[index].length > 0 ? "  " + recent.tabBadges[index] : "")
                            onClicked: recent.selectTab(index)
                        }
                    }
                }
                Flickable {
                    objectName: "recentWatchChips"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    implicitHeight: chips.implicitHeight
                    contentWidth: chips.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    visible: recent.tab !== 0
                    clip: true
                    Row {
                        id: chips
                        spacing: root.chipPreset.gap
                        Repeater {
                            model: 4
                            delegate: Rectangle {
                                required property int index
                                readonly property bool chosen: recent.watch === index
                                objectName: "recentWatch_" + root.watchLabels[index]
                                implicitWidth: chipText.implicitWidth + 2 * root.chipPreset.inset + 2
                                implicitHeight: chipText.implicitHeight + 16
                                radius: height / 2
                                color: chosen ? "#FFD400" : "transparent"
                                border.width: 1
                                border.color: chosen ? "#FFD400" : cd.hairline
                                Text {
                                    id: chipText
                                    anchors.centerIn: parent
                                    text: root.watchLabels[index]
                                    textFormat: Text.PlainText
                                    font.pixelSize: Math.round(root.chipPreset.textSize * AppTheme.textScale)
                                    font.weight: Font.DemiBold
                                    color: parent.chosen ? "#1F1A00" : cd.ink
                                }
                                activeFocusOnTab: true
                                readonly property bool visualFocus: activeFocus
                                Accessible.role: Accessible.Button
                                Accessible.name: root.watchLabels[index]
                                TapKeys.space: true
                                TapKeys.onTapped: recent.selectWatch(index)
                                MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: recent.selectWatch(index) }
                                ZvFocusRing { cornerRadius: parent.radius }
                            }
                        }
                    }
                }
                TextField {
                    id: field
                    objectName: "recentSheetField"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    leftPadding: 36
                    // The text stops short of the clear button.
                    rightPadding: 40
                    placeholderText: "Search classes by title..."
                    inputMethodHints: Qt.ImhNoPredictiveText
                    EnterKey.type: Qt.EnterKeySearch
                    onTextEdited: recent.onSearchChanged(text)
                    // A held Return sends once.
                    TapKeys.enabled: true
                    onAccepted: recent.submitSearch(text)
                    Text {
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: "search"
                        font.family: "Material Icons Round"; font.pixelSize: 18
                        color: AppColors.textSecondary
                    }
                    ZvSearchClear {
                        objectName: "recentSheetClear"
                        field: field
                        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                        onCleared: recent.clearSearch()
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            implicitHeight: 2
            ProgressBar {
                objectName: "recentSheetRefreshing"
                anchors.fill: parent
                indeterminate: true
                visible: recent.refreshingInPlace
                palette.dark: root.accent
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ZvSpinner {
                anchors.centerIn: parent
                size: 32
                visible: recent.loading && list.count === 0
            }
            ColumnLayout {
                anchors.centerIn: parent
                visible: recent.message.length > 0
                Label { objectName: "recentSheetMessage"; text: recent.message; textFormat: Text.PlainText; Layout.alignment: Qt.AlignHCenter }
                Button {
                    objectName: "recentSheetAction"
                    Layout.alignment: Qt.AlignHCenter
                    flat: true
                    palette.buttonText: root.accent
                    text: recent.failed ? "Retry" : (recent.query.length > 0 ? "Clear search" : "Clear filters")
                    onClicked: {
                        if (recent.failed) recent.retry();
                        else if (recent.query.length > 0) { field.clear(); recent.clearSearch(); }
                        else recent.clearFilters();
                    }
                }
            }
            SheetDragList {
                anchors.fill: parent
                ListView {
                    id: list
                    objectName: "recentSheetList"
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    clip: true
                    model: recent.model
                    // The row that takes the keyboard is brought into sight,
                    // which also builds the rows after it, so Tab goes on
                    // down the list; rows read again in place (back from a
                    // class) take it back.
                    ZvKeysInSight { flickable: list; rows: true }
                    onContentYChanged: if (contentHeight > 0 && contentY + height >= contentHeight - 200) recent.loadMore()
                    delegate: CourseSheetClassRow {
                        required property var model
                        width: ListView.view.width
                        objectName: "recentClass_" + model.classId
                        classId: model.classId
                        courseId: root.courseId
                        begun: model.begun
                        marking: recent.markingClassId === classId
                        title: model.title
                        image: model.image || ""
                        startText: model.startText || ""
                        progress: model.progress
                        progressText: model.progressText || ""
                        watchLabel: model.watchLabel
                        hasPdf: model.hasPdf
                        completed: model.completed
                        isLive: model.isLive
                        thumbWidth: root.thumbWidth
                        onTapped: root.classTapped(classId)
                        onPdfTapped: root.classPdfTapped(classId)
                        onToggleComplete: recent.toggleComplete(classId)
                    }
                    // A further page that failed waits for the footer's tap.
                    footer: ZvMoreFooter {
                        objectName: "recentSheetMore"
                        view: list
                        bottomPadding: 16
                        loadingMore: recent.loadingMore
                        failed: recent.loadMoreFailed
                        retryText: "Couldn't load more · Retry"
                        accent: root.accent
                        spinnerColor: root.accent
                        onRetry: recent.retry()
                    }
                }
            }
        }
    }
    Item {
        id: tailStop
        activeFocusOnTab: true
        onActiveFocusChanged: if (activeFocus) root.keysTo(true)
    }
}
