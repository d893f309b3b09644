import QtQuick
import QtQuick.Layouts
import Zolvani

// The tests attached to one class: each starts (or resumes), and once
// attempted opens its solutions and its analysis. As tall as its content,
// at most 70 % of the page.
ClassBottomSheet {
    id: sheet
    objectName: "classTestsSheet"
    property var pageState
    readonly property var tests: pageState.classTests
    open: !!tests.open
    onCloseRequested: pageState.closeClassTests()
    heading: "Class test"
    classTitle: tests.title || ""
    classTitleName: "classTestsTitle"
    // Only the cards in the sheet's window are made.
    ZvSizedRows {
        width: parent ? parent.width : 0
        scroller: sheet.scroller
        spacing: 10
        model: sheet.tests.rows || []
        heightOf: function() { return 120 }
        delegate: Rectangle {
            id: card
            required property int index
            required property var modelData
            property var test: modelData
            objectName: "classTestCard_" + (test.id || "")
            width: parent ? parent.width : 0
            implicitHeight: cardColumn.implicitHeight + 24
            radius: 14
            color: AppColors.containerColor
            border.color: AppColors.containerBorderColor
            // Only a test that was never attempted starts from the whole card.
            MouseArea {
                anchors.fill: parent
                enabled: !card.test.attempted
                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: sheet.pageState.startClassTest(card.test.id)
            }
            ColumnLayout {
                id: cardColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
                spacing: 10
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Rectangle {
                        Layout.preferredWidth: 40; Layout.preferredHeight: 40; radius: 10
                        Layout.alignment: Qt.AlignTop
                        color: cd.indigoSoft
                        Text { anchors.centerIn: parent; text: "checklist"; font.family: "Material Icons Round"; font.pixelSize: 22; color: cd.indigo }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: card.test.name || ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap; maximumLineCount: 2; elide: Text.ElideRight
                            font.pixelSize: 14; font.weight: Font.DemiBold
                            color: cd.ink
                        }
                        Text {
                            objectName: "classTestFacts"
                            Layout.fillWidth: true
                            visible: text.length > 0
                            text: card.test.facts || ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            color: AppColors.textSecondary
                        }
                    }
                    ActionChip {
                        visible: !card.test.attempted
                        label: card.test.startLabel || ""
                        tone: cd.indigo
                        onTap: sheet.pageState.startClassTest(card.test.id)
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    visible: !!card.test.attempted
                    spacing: 8
                    ActionChip {
                        visible: (card.test.startLabel || "").length > 0
                        label: card.test.startLabel || ""
                        tone: cd.indigo
                        onTap: sheet.pageState.startClassTest(card.test.id)
                    }
                    ActionChip {
                        label: "Solution"
                        tone: AppColors.dark ? cd.green : "#16A34A"
                        onTap: sheet.pageState.openClassTestSolution(card.test.id)
                    }
                    ActionChip {
                        label: "Analysis"
                        tone: AppColors.dark ? AppColors.accentRed : "#E53935"
                        onTap: sheet.pageState.openClassTestAnalysis(card.test.id)
                    }
                }
            }
        }
    }
}
