import QtQuick
import QtQuick.Layouts
import Zolvani

// The tests of the class being watched, each with its actions, started
// without leaving the player.
Item {
    id: panel
    objectName: "classTestsPanel"
    property string courseId: ""
    // The class's tests as records (maps with the service's keys).
    property var tests: []
    readonly property alias state_: testsState

    implicitWidth: 360
    implicitHeight: testsState.rows.length === 0 ? 120 : list.contentHeight

    ClassTestsPanelState {
        id: testsState
        courseId: panel.courseId
        tests: panel.tests
    }

    Text {
        objectName: "classTestsEmpty"
        anchors.centerIn: parent
        visible: testsState.rows.length === 0
        text: "Test will be added soon"
        font.family: "Poppins"; font.pixelSize: 14
        color: AppColors.textSecondary
    }

    ListView {
        id: list
        anchors.fill: parent
        visible: testsState.rows.length > 0
        model: testsState.rows
        spacing: 8
        topMargin: 8; bottomMargin: 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            id: row
            required property var modelData
            required property int index
            width: ListView.view.width
            implicitHeight: card.implicitHeight + 2
            Rectangle {
                id: card
                objectName: "classTestCard"
                x: 8; width: parent.width - 16
                implicitHeight: cardColumn.implicitHeight + 24
                radius: 8
                color: AppColors.containerColor
                border.width: 1
                border.color: AppColors.dark ? "#1FFFFFFF" : "#14000000"
                ColumnLayout {
                    id: cardColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
                    spacing: 8
                    Text {
                        objectName: "classTestName"
                        Layout.fillWidth: true
                        text: row.modelData.name
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold
                        color: AppColors.textPrimary
                    }
                    Row {
                        Layout.alignment: row.modelData.chips.length > 1 ? Qt.AlignHCenter : Qt.AlignLeft
                        spacing: 4
                        Repeater {
                            model: row.modelData.chips
                            delegate: Rectangle {
                                id: chip
                                required property var modelData
                                objectName: "classTestChip_" + modelData.kind
                                implicitWidth: chipText.implicitWidth + 16
                                implicitHeight: chipText.implicitHeight + 8
                                radius: 8
                                color: modelData.color
                                Accessible.role: Accessible.Button
                                Accessible.name: modelData.label
                                Text {
                                    id: chipText
                                    anchors.centerIn: parent
                                    text: chip.modelData.label
                                    textFormat: Text.PlainText
                                    font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
                                    color: "white"
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: testsState.act(row.index, chip.modelData.kind)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
