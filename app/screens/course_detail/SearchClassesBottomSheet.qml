import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zolvani

// The in-course search: one query finds the course's classes, PDFs and tests;
// tabs with their totals; further pages as the list nears its end.
Rectangle {
    id: root
    objectName: "searchClassesSheet"
    property string courseId
    signal classTapped(string classId)
    signal classPdfTapped(string classId)
    signal ebookTapped(string ebookId)
    signal closeRequested()

    color: palette.window
    radius: 20

    CourseSearchSheet {
        id: search
        courseId: root.courseId
        Component.onCompleted: setPageSize(Math.min(root.width, root.height) >= 600 ? 50 : 20)
    }
    readonly property alias sheetState: search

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
                    placeholderText: search.hint
                    focus: true
                    onTextEdited: search.onSearchChanged(text)
                    ToolButton {
                        objectName: "searchSheetClear"
                        visible: field.text.length > 0
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: "\u2715"
                        onClicked: { field.clear(); search.onSearchChanged(""); }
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
            BusyIndicator {
                anchors.centerIn: parent
                running: search.loading && search.activeModel.count === 0
                visible: running
            }
            ListView {
                id: results
                objectName: "searchSheetResults"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                clip: true
                visible: search.message.length === 0
                model: search.activeModel
                onContentYChanged: if (contentHeight > 0 && contentY + height >= contentHeight - 200) search.loadMore()
                delegate: ItemDelegate {
                    required property string title
                    required property string itemId
                    required property var watchLabel
                    required property var hasPdf
                    objectName: "searchResult_" + itemId
                    width: ListView.view.width
                    contentItem: ColumnLayout {
                        Label { text: title; wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight; Layout.fillWidth: true }
                        RowLayout {
                            visible: search.activeTab === 0
                            Button { text: watchLabel || "Watch"; onClicked: root.classTapped(itemId) }
                            Button { text: "PDF"; visible: hasPdf === true; onClicked: root.classPdfTapped(itemId) }
                        }
                    }
                    onClicked: search.activeTab === 1 ? root.ebookTapped(itemId) : (search.activeTab === 0 ? root.classTapped(itemId) : undefined)
                }
                footer: BusyIndicator { running: search.activeModel.loadingMore; visible: running; width: results.width }
            }
        }
    }
}
