import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zolvani

// The in-course search: one query finds the course's classes, PDFs and tests;
// tabs with their totals; further pages as the list nears its end.
Rectangle {
    id: root
    objectName: "searchClassesSheet"
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    property string courseId
    signal classTapped(string classId)
    signal classPdfTapped(string classId)
    // By its row: a PDF found without an id is still one to open.
    signal ebookTapped(int row)
    signal closeRequested()

    color: palette.window
    radius: 20
    readonly property real thumbWidth: Math.max(100, Math.min(200, ((Window.width > 0 ? Window.width : width) - 32) * 0.34))

    CourseSearchSheet {
        id: search
        courseId: root.courseId
        Component.onCompleted: fitToWindow(Qt.size(root.Window.width, root.Window.height))
    }
    readonly property alias sheetState: search

    // While open the sheet holds the keyboard, in its field to type the
    // query: Escape asks to close it, Tab goes round its own controls, and
    // the keys go back to what held them (the search button, by keyboard)
    // when it closes. It is built at each opening and unloaded at the
    // closing.
    property var keysKept
    Component.onCompleted: {
        keysKept = ZvKit.takeKeys(root, keysKept)
        field.forceActiveFocus()
    }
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
    CourseSearchTestActions {
        id: testActions
        sheet: search
    }

    component SheetChip: Rectangle {
        id: chip
        property string label
        property string icon
        property color tone
        property bool filled
        signal tapped()
        implicitWidth: chipRow.implicitWidth + 20
        implicitHeight: 26
        radius: 13
        color: filled ? tone : "transparent"
        border.color: tone
        border.width: filled ? 0 : 1
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 4
            Text { visible: chip.icon.length > 0; text: chip.icon; font.family: "Material Icons Round"; font.pixelSize: 14; color: chip.filled ? "white" : chip.tone; anchors.verticalCenter: parent.verticalCenter }
            Text { text: chip.label; textFormat: Text.PlainText; font.pixelSize: 12; font.weight: Font.DemiBold; color: chip.filled ? "white" : chip.tone; anchors.verticalCenter: parent.verticalCenter }
        }
        // Reached by Tab and pressed by Enter or Space, like a tap.
        activeFocusOnTab: true
        readonly property bool visualFocus: activeFocus
        Accessible.role: Accessible.Button
        Accessible.name: label
        TapKeys.space: true
        TapKeys.onTapped: chip.tapped()
        MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: chip.tapped() }
        ZvFocusRing { cornerRadius: chip.radius }
    }
    function toneOf(name) {
        return name === "green" ? cd.green : name === "red" ? "#DC2626" : name === "grey" ? "#6B7280" : cd.indigoSolid
    }

    ClassMarkingDialog { text: search.markingText }
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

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
                    Label { text: "Search"; font.bold: true; font.pixelSize: 18; Layout.fillWidth: true }
                    ToolButton { objectName: "searchSheetClose"; text: "\u2715"; onClicked: root.closeRequested() }
                }
                TextField {
                    id: field
                    objectName: "searchSheetField"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    leftPadding: 36
                    // The text stops short of the clear button.
                    rightPadding: 40
                    placeholderText: search.hint
                    focus: true
                    onTextEdited: search.onSearchChanged(text)
                    Text {
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: "search"
                        font.family: "Material Icons Round"; font.pixelSize: 18
                        color: AppColors.textSecondary
                    }
                    ZvSearchClear {
                        objectName: "searchSheetClear"
                        field: field
                        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                        onCleared: search.onSearchChanged("")
                    }
                }
                Item {
                    Layout.fillWidth: true
                    implicitHeight: 2
                    ProgressBar { anchors.fill: parent; indeterminate: true; visible: search.loading }
                }
                RowLayout {
                    objectName: "searchSheetTabs"
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    visible: search.tabs.length > 0
                    Repeater {
                        model: search.tabs
                        delegate: Button {
                            required property var modelData
                            objectName: "searchTab_" + modelData.label
                            Layout.fillWidth: true
                            flat: search.activeTab !== modelData.kind
                            font.bold: search.activeTab === modelData.kind
                            text: modelData.label + (modelData.badge.length > 0 ? "  " + modelData.badge : "")
                            onClicked: { search.selectTab(modelData.kind); results.positionViewAtBeginning(); }
                        }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                objectName: "searchSheetMessage"
                anchors.centerIn: parent
                visible: search.message.length > 0
                text: search.message
                textFormat: Text.PlainText
            }
            Button {
                objectName: "searchSheetRetry"
                anchors.top: parent.verticalCenter
                anchors.topMargin: 24
                anchors.horizontalCenter: parent.horizontalCenter
                visible: search.message === "Couldn't search content"
                text: "Retry"
                flat: true
                onClicked: search.retry()
            }
            ZvSpinner {
                anchors.centerIn: parent
                size: 32
                visible: search.loading && search.activeModel.count === 0
            }
            SheetDragList {
                anchors.fill: parent
                ListView {
                    id: results
                    objectName: "searchSheetResults"
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    clip: true
                    visible: search.message.length === 0
                    model: search.activeModel
                    // The row that takes the keyboard is brought into sight,
                    // which also builds the rows after it, so Tab goes on
                    // down the list; rows built again take it back.
                    ZvKeysInSight { flickable: results; rows: true }
                    onContentYChanged: if (contentHeight > 0 && contentY + height >= contentHeight - 200) search.loadMore(contentHeight - contentY - height, contentY)
                    delegate: Item {
                        id: hit
                        required property var model
                        required property int index
                        width: ListView.view.width
                        height: rowLoader.item ? rowLoader.item.implicitHeight : 0
                        Loader {
                            id: rowLoader
                            width: parent.width
                            sourceComponent: search.activeTab === 0 ? classRow : search.activeTab === 1 ? ebookRow : testRow
                        }
                    Component {
                        id: classRow
                        CourseSheetClassRow {
                            objectName: "searchResult_" + hit.model.itemId
                            classId: hit.model.itemId
                            courseId: root.courseId
                            begun: hit.model.begun === true
                            marking: search.markingClassId === classId
                            title: hit.model.title
                            image: hit.model.image || ""
                            startText: hit.model.startText || ""
                            progress: hit.model.progress
                            progressText: hit.model.progressText || ""
                            watchLabel: hit.model.watchLabel || "Watch"
                            hasPdf: hit.model.hasPdf === true
                            completed: hit.model.completed === true
                            isLive: hit.model.isLive === true
                            chipsAlways: false
                            thumbWidth: root.thumbWidth
                            onTapped: root.classTapped(classId)
                            onPdfTapped: root.classPdfTapped(classId)
                            onToggleComplete: search.toggleComplete(classId)
                        }
                    }
                    Component {
                        id: ebookRow
                        Item {
                            objectName: "searchResult_" + hit.model.itemId
                            implicitHeight: ebookLayout.implicitHeight + 24
                            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: root.ebookTapped(hit.index) }
                            RowLayout {
                                id: ebookLayout
                                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                                spacing: 12
                                Rectangle {
                                    width: 40; height: 40; radius: 20
                                    color: "#FEE2E2"
                                    Text { anchors.centerIn: parent; text: "picture_as_pdf"; font.family: "Material Icons Round"; font.pixelSize: 20; color: "#DC2626" }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 6
                                    Text { Layout.fillWidth: true; text: hit.model.title; textFormat: Text.PlainText; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; font.pixelSize: 14; font.weight: Font.DemiBold; color: cd.ink }
                                    SheetChip { objectName: "searchPdfView"; label: "View PDF"; icon: "description"; tone: cd.indigoSolid; onTapped: root.ebookTapped(hit.index) }
                                }
                            }
                            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: cd.hairline }
                        }
                    }
                    Component {
                        id: testRow
                        Item {
                            objectName: "searchResult_" + hit.model.itemId
                            implicitHeight: testLayout.implicitHeight + 24
                            MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: testActions.tapRow(hit.model.itemId) }
                            RowLayout {
                                id: testLayout
                                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                                spacing: 12
                                Rectangle {
                                    width: 40; height: 40; radius: 20
                                    color: cd.indigoSoft
                                    Text { anchors.centerIn: parent; text: "quiz"; font.family: "Material Icons Round"; font.pixelSize: 20; color: cd.indigo }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 6
                                    Text { Layout.fillWidth: true; text: hit.model.title; textFormat: Text.PlainText; wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight; font.pixelSize: 14; font.weight: Font.DemiBold; color: cd.ink }
                                    Flow {
                                        Layout.fillWidth: true
                                        spacing: 8
                                        Repeater {
                                            model: hit.model.chips
                                            delegate: SheetChip {
                                                required property var modelData
                                                objectName: "searchTestChip_" + modelData.label
                                                label: modelData.label
                                                icon: modelData.icon
                                                tone: root.toneOf(modelData.tone)
                                                filled: modelData.filled
                                                onTapped: testActions.run(modelData.action, hit.model.itemId)
                                            }
                                        }
                                    }
                                }
                            }
                            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: cd.hairline }
                        }
                    }
                    }
                    footer: ZvMoreFooter {
                        objectName: "searchMore"
                        view: results
                        bottomPadding: 16
                        loadingMore: search.activeModel.loadingMore
                        failed: search.activeModel.loadMoreFailed
                        onRetry: search.activeModel.retryLoadMore()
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
