import QtQuick
import QtQuick.Layouts
import Zolvani

// The Tests tab: the course's tests by topic, narrowed by section; each test
// starts, resumes or opens its solutions and analysis.
Column {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: tab
    objectName: "TestTabBody"
    property var pageState
    property real bottomClearance: 0
    width: parent ? parent.width : 0
    topPadding: 6
    bottomPadding: bottomClearance
    spacing: 8
    readonly property string status: pageState.testStatus
    // Open topic groups by name; all start collapsed.
    property var expanded: ({})
    // The scroll view that holds the tab.
    property Flickable listScroller: null
    // What a test row of one line of title takes, before it is made.
    readonly property real testRowHeight: 90
    function toggle(name) {
        const next = Object.assign({}, expanded)
        next[name] = !expanded[name]
        expanded = next
        // The topics not made take the height their state promises again.
        topicRows.relayout()
    }

    // Section names.
    Flickable {
        objectName: "testSections"
        visible: tab.pageState.testSections.length > 0
        x: 16; width: tab.width - 16; height: visible ? 40 : 0
        contentWidth: sectionRow.implicitWidth + 16
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: sectionRow
            height: parent.height
            spacing: 18
            Repeater {
                model: tab.pageState.testSections
                delegate: Item {
                    objectName: "testSection_" + index
                    width: sectionLabel.implicitWidth; height: 40
                    Text {
                        id: sectionLabel
                        anchors.centerIn: parent
                        text: modelData.label
                        textFormat: Text.PlainText
                        font.pixelSize: 13; font.weight: modelData.selected ? Font.Bold : Font.Medium
                        color: modelData.selected ? cd.indigo : AppColors.textSecondary
                    }
                    Rectangle { visible: modelData.selected; anchors.bottom: parent.bottom; width: parent.width; height: 2; radius: 1; color: cd.indigo }
                    MouseArea { anchors.fill: parent; cursorShape: Qt.PointingHandCursor; onClicked: tab.pageState.selectTestSection(index) }
                }
            }
        }
    }

    ZvSpinner { visible: tab.status === "loading"; anchors.horizontalCenter: parent.horizontalCenter; size: 26; color: cd.indigo }
    Text {
        objectName: "testError"
        visible: tab.status === "error"
        width: tab.width; topPadding: 24; bottomPadding: 24
        horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
        text: tab.pageState.testError
        textFormat: Text.PlainText
        color: AppColors.textSecondary
    }
    Text {
        objectName: "testEmpty"
        visible: tab.status === "empty"
        width: tab.width; topPadding: 24; bottomPadding: 24
        horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
        text: "Content will be uploaded soon"
        color: AppColors.textSecondary
    }

    // Only the topics in the page's window are made; a closed one is its
    // header, an open one its tests more.
    ZvSizedRows {
        id: topicRows
        objectName: "testTopicRows"
        width: tab.width
        scroller: tab.listScroller
        model: tab.status === "ready" ? tab.pageState.testTopics : []
        heightOf: function(entry) { return tab.expanded[entry.name] ? 60 + 8 + tab.testRowHeight * (entry.rows || []).length : 60 + 8 }
        delegate: Item {
            id: slot
            required property var modelData
            required property int index
            // The gap to the next topic is the slot's own.
            height: group.height + 8
        Rectangle {
            id: group
            readonly property var modelData: slot.modelData
            readonly property int index: slot.index
            objectName: "testTopic_" + index
            readonly property bool open: !!tab.expanded[modelData.name]
            x: 16; width: parent.width - 32
            height: groupColumn.implicitHeight
            radius: 14
            color: AppColors.containerColor
            border.color: AppColors.containerBorderColor
            Column {
                id: groupColumn
                width: parent.width
                Item {
                    objectName: "testTopicHeader_" + index
                    width: parent.width; height: 60
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.name
                    // Tab reaches each topic, Enter or Space opens or closes it.
                    activeFocusOnTab: true
                    readonly property bool visualFocus: activeFocus
                    TapKeys.space: true
                    TapKeys.onTapped: tab.toggle(modelData.name)
                    ZvFocusRing { cornerRadius: 12; anchors.margins: 2 }
                    ColumnLayout {
                        anchors { left: parent.left; right: chevron.left; leftMargin: 14; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        spacing: 2
                        Text { Layout.fillWidth: true; text: modelData.name; textFormat: Text.PlainText; elide: Text.ElideRight; font.pixelSize: 15; font.weight: Font.Bold; color: cd.ink }
                        Text { objectName: "testTopicSubtitle"; Layout.fillWidth: true; text: modelData.subtitle; textFormat: Text.PlainText; elide: Text.ElideRight; font.pixelSize: 12; color: AppColors.textSecondary }
                    }
                    Text {
                        id: chevron
                        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        text: group.open ? "expand_less" : "expand_more"
                        font.family: "Material Icons Round"; font.pixelSize: 24; color: cd.ink2
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: tab.toggle(modelData.name)
                    }
                }
                // An open topic's tests, made as they come into the page's
                // window like the topics themselves.
                ZvSizedRows {
                    objectName: "testRows"
                    width: groupColumn.width
                    scroller: tab.listScroller
                    model: group.open ? (modelData.rows || []) : []
                    heightOf: function(entry) { return tab.testRowHeight }
                    delegate: Item {
                        required property var modelData
                        required property int index
                        objectName: "testRow_" + modelData.id
                        height: testRowLayout.implicitHeight + 24
                        Rectangle { width: parent.width - 28; x: 14; height: 1; color: cd.hairline }
                        RowLayout {
                            id: testRowLayout
                            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 14; rightMargin: 14 }
                            spacing: 12
                            Rectangle {
                                Layout.alignment: Qt.AlignTop
                                width: 36; height: 36; radius: 18; color: cd.indigoSoft
                                Text { anchors.centerIn: parent; text: "quiz"; font.family: "Material Icons Round"; font.pixelSize: 18; color: cd.indigo }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 8
                                Text {
                                    objectName: "testTitle"
                                    Layout.fillWidth: true
                                    text: modelData.title
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                                    font.pixelSize: 14; font.weight: Font.DemiBold
                                    color: cd.ink
                                }
                                Flow {
                                    Layout.fillWidth: true
                                    spacing: 8
                                    ActionChip {
                                        objectName: "testLiveOn"
                                        visible: !modelData.attempted && !modelData.started
                                        label: modelData.liveOn
                                        solid: true
                                        tone: "#64748B"
                                        active: false
                                    }
                                    ActionChip {
                                        objectName: "testStart_" + modelData.id
                                        visible: modelData.startLabel.length > 0
                                        label: modelData.startLabel
                                        // A first start is the solid chip; a later one follows its label.
                                        solid: !modelData.attempted
                                        tone: modelData.attempted ? cd.indigo : cd.indigoSolid
                                        onTap: tab.pageState.startTest(modelData.id)
                                    }
                                    ActionChip {
                                        objectName: "testSolution_" + modelData.id
                                        visible: modelData.attempted
                                        label: "Solution"
                                        tone: AppColors.dark ? cd.green : "#16A34A"
                                        onTap: tab.pageState.openTestSolution(modelData.id)
                                    }
                                    ActionChip {
                                        objectName: "testAnalysis_" + modelData.id
                                        visible: modelData.attempted
                                        label: "Analysis"
                                        tone: AppColors.dark ? AppColors.accentRed : "#E53935"
                                        onTap: tab.pageState.openTestAnalysis(modelData.id)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        }
    }
}
