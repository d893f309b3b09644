import QtQuick
import QtQuick.Layouts
import Zolvani

// A class in the course sheets: picture, title, start, watch progress, the
// watch and PDF chips with the completed mark, the live badge and the
// completion menu.
Item {
    id: sheetRow
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    property string classId
    property string courseId
    // A class that has not begun cannot be rated yet.
    property bool begun: true
    property string title
    property string image
    property string startText
    property var progress
    property string progressText
    property string watchLabel: "Watch"
    property bool hasPdf
    property bool completed
    property bool isLive
    // This class is being marked complete or not.
    property bool marking
    // The search sheet shows the chip line only for a class with a PDF or completed.
    property bool chipsAlways: true
    property real thumbWidth: 120
    property bool divider: true
    signal tapped()
    signal pdfTapped()
    signal toggleComplete()
    objectName: "sheetClass_" + classId
    implicitHeight: layout.implicitHeight + 24
    // Tab reaches the row, Enter or Space opens its class.
    activeFocusOnTab: true
    readonly property bool visualFocus: activeFocus
    Accessible.role: Accessible.Button
    Accessible.name: title
    TapKeys.space: true
    TapKeys.onTapped: sheetRow.tapped()

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: sheetRow.tapped()
    }
    RowLayout {
        id: layout
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: 12
        Rectangle {
            objectName: "sheetClassPicture"
            Layout.preferredWidth: sheetRow.thumbWidth
            Layout.preferredHeight: sheetRow.thumbWidth * 9 / 16
            Layout.alignment: Qt.AlignTop
            radius: 12
            clip: true
            color: cd.indigoSoft
            ExtendedNetworkImage {
                anchors.fill: parent
                url: sheetRow.image
                decodeWidth: 220
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 4
            Text {
                Layout.fillWidth: true
                text: sheetRow.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.pixelSize: 14; font.weight: Font.DemiBold
                color: cd.ink
            }
            Text {
                Layout.fillWidth: true
                visible: sheetRow.startText.length > 0
                text: sheetRow.startText
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: AppColors.textSecondary
            }
            ClassWatchProgressBar {
                Layout.fillWidth: true
                progress: sheetRow.progress
                label: sheetRow.progressText
            }
            RowLayout {
                visible: sheetRow.chipsAlways || sheetRow.hasPdf || sheetRow.completed
                spacing: 8
                ActionChip {
                    objectName: "sheetClassWatch"
                    label: sheetRow.watchLabel
                    tone: "#DC2626"
                    filled: true
                    onTap: sheetRow.tapped()
                }
                ActionChip {
                    objectName: "sheetClassPdf"
                    visible: sheetRow.hasPdf
                    label: "PDF"
                    tone: AppColors.accentRed
                    onTap: sheetRow.pdfTapped()
                }
                CompletedBadge { visible: sheetRow.completed }
            }
        }
        ZvLiveBadge {
            visible: sheetRow.isLive
            Layout.alignment: Qt.AlignTop
            fontSize: 11
        }
        ClassCompletionMenuButton {
            Layout.alignment: Qt.AlignTop
            // The menu offers the change the class is waiting for.
            courseId: sheetRow.courseId
            busy: sheetRow.marking
            row: ({ id: sheetRow.classId, title: sheetRow.title, completed: sheetRow.completed,
                    canFeedback: sheetRow.begun })
            onToggle: sheetRow.toggleComplete()
        }
    }
    Rectangle { visible: sheetRow.divider; anchors.bottom: parent.bottom; width: parent.width; height: 1; color: cd.hairline }
    ZvFocusRing { cornerRadius: 8; anchors.margins: 2 }
}
