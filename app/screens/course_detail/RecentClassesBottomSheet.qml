import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zolvani

// The class schedule of the open course: Upcoming, Live and Previous, the
// watch chips, a title search, pages as the list nears its end.
Rectangle {
    id: root
    objectName: "recentClassesSheet"
    signal classTapped(string classId)
    signal classPdfTapped(string classId)
    signal closeRequested()

    color: palette.window
    radius: 20
    readonly property color accent: "#8A6420"
    readonly property var tabLabels: ["Upcoming", "Live", "Previous"]
    readonly property var watchLabels: ["All", "Not Watched", "Partially Watched", "Watched"]

    CourseRecentClassesSheet {
        id: recent
        Component.onCompleted: {
            setPageSize(Math.min(root.width, root.height) >= 600 ? 50 : 20);
            start();
        }
    }
    readonly property alias sheetState: recent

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
                            onClicked: { recent.selectTab(index); list.positionViewAtBeginning(); }
                        }
                    }
                }
                Flickable {
                    Layout.fillWidth: true
                    Layout.leftMargin: 16
                    Layout.rightMargin: 16
                    implicitHeight: chips.implicitHeight
                    contentWidth: chips.implicitWidth
                    visible: recent.tab !== 0
                    clip: true
                    Row {
                        id: chips
                        spacing: 8
                        Repeater {
                            model: 4
                            delegate: Button {
                                required property int index
                                objectName: "recentWatch_" + root.watchLabels[index]
                                checkable: true
                                checked: recent.watch === index
                                text: root.watchLabels[index]
                                onClicked: { recent.selectWatch(index); list.positionViewAtBeginning(); }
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
                    placeholderText: "Search classes by title..."
                    onTextEdited: recent.onSearchChanged(text)
                    onAccepted: recent.submitSearch(text)
                    ToolButton {
                        visible: field.text.length > 0
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: "\u2715"
                        onClicked: { field.clear(); recent.submitSearch(""); }
                    }
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                running: recent.pages.loading && list.count === 0
                visible: running
            }
            ColumnLayout {
                anchors.centerIn: parent
                visible: recent.message.length > 0
                Label { objectName: "recentSheetMessage"; text: recent.message; Layout.alignment: Qt.AlignHCenter }
                Button {
                    objectName: "recentSheetAction"
                    Layout.alignment: Qt.AlignHCenter
                    flat: true
                    palette.buttonText: root.accent
                    text: recent.message === "Couldn't load classes" ? "Retry"
                        : (recent.query.length > 0 ? "Clear search" : "Clear filters")
                    onClicked: {
                        if (text === "Retry") recent.retry();
                        else if (text === "Clear search") { field.clear(); recent.submitSearch(""); }
                        else recent.clearFilters();
                    }
                }
            }
            ListView {
                id: list
                objectName: "recentSheetList"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                clip: true
                model: recent.model
                onContentYChanged: if (contentHeight > 0 && contentY + height >= contentHeight - 200) recent.loadMore()
                delegate: ItemDelegate {
                    required property string classId
                    required property string title
                    required property string watchLabel
                    required property bool hasPdf
                    required property bool isLive
                    objectName: "recentClass_" + classId
                    width: ListView.view.width
                    contentItem: ColumnLayout {
                        Label { text: title; font.bold: true; wrapMode: Text.Wrap; maximumLineCount: 3; elide: Text.ElideRight; Layout.fillWidth: true }
                        RowLayout {
                            Button { text: watchLabel; onClicked: root.classTapped(classId) }
                            Button { text: "PDF"; visible: hasPdf; onClicked: root.classPdfTapped(classId) }
                            Label { text: "LIVE"; visible: isLive; color: "red"; font.pixelSize: 11 }
                        }
                    }
                    onClicked: root.classTapped(classId)
                }
                footer: BusyIndicator { running: recent.pages.loadingMore; visible: running; width: list.width }
            }
        }
    }
}
