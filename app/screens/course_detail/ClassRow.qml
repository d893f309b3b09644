import QtQuick
import QtQuick.Layouts
import Zolvani

// One class in a list of the course page: picture, title, meta line,
// watch progress, the watch, PDF and test chips and the completion menu.
Item {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: row
    property var item: ({})
    property bool divider: true
    property string courseId: ""
    // The completion of this class is being changed.
    property bool busy: false
    signal watch(string classId)
    signal toggleComplete(string classId)
    signal openTests(string classId)
    signal openPdfs(string classId)
    objectName: "classRow_" + (item.id || "")
    implicitHeight: layout.implicitHeight + 20
    opacity: item.refreshing ? 0.5 : 1
    // Tab reaches the row, Enter or Space plays its class; the row's own
    // buttons come next in the Tab order.
    activeFocusOnTab: true
    readonly property bool visualFocus: activeFocus
    Accessible.role: Accessible.Button
    Accessible.name: item.title || ""
    TapKeys.space: true
    TapKeys.onTapped: row.watch(row.item.id)

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.watch(row.item.id)
    }
    RowLayout {
        id: layout
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 16; rightMargin: 8 }
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 96; Layout.preferredHeight: 54
            Layout.alignment: Qt.AlignTop
            radius: 8; clip: true
            color: cd.indigoSoft
            ExtendedNetworkImage {
                anchors.fill: parent
                url: row.item.image || ""
                decodeWidth: 192
            }
            ZvLiveBadge { visible: !!row.item.live; anchors { left: parent.left; top: parent.top; margins: 4 } }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Text {
                objectName: "classSubTopic"
                Layout.fillWidth: true
                visible: text.length > 0
                text: row.item.subTopicName || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 11; font.weight: Font.DemiBold
                color: cd.indigo
            }
            Text {
                Layout.fillWidth: true
                text: row.item.title || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 14; font.weight: Font.DemiBold
                color: cd.ink
            }
            Text {
                Layout.fillWidth: true
                visible: text.length > 0
                text: row.item.meta || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                color: AppColors.textSecondary
            }
            ClassWatchProgressBar {
                Layout.fillWidth: true
                progress: row.item.progress
                label: row.item.progressText || ""
            }
            // The chips wrap onto more lines in a narrow column.
            Flow {
                Layout.fillWidth: true
                spacing: 8
                ActionChip {
                    objectName: "classWatchChip"
                    label: row.item.watchLabel || "Watch"
                    tone: "#DC2626"
                    filled: true
                    onTap: row.watch(row.item.id)
                }
                ActionChip {
                    objectName: "classPdfChip"
                    visible: !!row.item.hasPdf
                    label: "PDF"
                    tone: AppColors.accentRed
                    onTap: row.openPdfs(row.item.id)
                }
                Rectangle {
                    visible: !!row.item.isFree
                    implicitWidth: freeText.implicitWidth + 12; implicitHeight: 20; radius: 6
                    color: cd.greenSoft
                    Text { id: freeText; anchors.centerIn: parent; text: "FREE"; color: cd.green; font.pixelSize: 10; font.weight: Font.Bold }
                }
                ActionChip {
                    objectName: "classTestChip"
                    visible: !!row.item.hasTest
                    label: "Test"
                    tone: cd.indigo
                    onTap: row.openTests(row.item.id)
                }
                CompletedBadge { visible: !!row.item.completed }
            }
        }
        ClassCompletionMenuButton {
            Layout.alignment: Qt.AlignTop
            row: row.item
            courseId: row.courseId
            busy: row.busy
            onToggle: row.toggleComplete(row.item.id)
        }
    }
    Rectangle { visible: row.divider; anchors.bottom: parent.bottom; x: 16; width: parent.width - 32; height: 1; color: cd.hairline }
    ZvFocusRing { cornerRadius: 8; anchors.margins: 2 }
}
