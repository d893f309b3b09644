import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zolvani

// The classes of one topic or one folder over the course page, with a search
// that keeps the classes whose title holds every typed word.
Rectangle {
    readonly property CoursePageColors cd: CoursePageColors { dark: AppColors.dark }
    id: sheet
    objectName: "classesSheet"
    property var pageState
    readonly property bool open: pageState.sheetKind.length > 0
    color: AppColors.surface
    radius: 20
    visible: open

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        Rectangle { Layout.alignment: Qt.AlignHCenter; Layout.topMargin: 8; width: 40; height: 4; radius: 2; color: "#C8C8C8" }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Text {
                    objectName: "classesSheetTitle"
                    Layout.fillWidth: true
                    text: sheet.pageState.sheetTitle
                    elide: Text.ElideRight
                    font.pixelSize: 17; font.weight: Font.Bold
                    color: cd.ink
                }
                Text {
                    objectName: "classesSheetSubtitle"
                    Layout.fillWidth: true
                    text: sheet.pageState.sheetSubtitle
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    color: AppColors.textSecondary
                }
            }
            CircleIconButton { objectName: "classesSheetClose"; glyph: "close"; tooltip: "Close"; onTap: sheet.pageState.closeSheet() }
        }
        TextField {
            objectName: "classesSheetSearch"
            Layout.fillWidth: true
            Layout.leftMargin: 16; Layout.rightMargin: 16
            placeholderText: "Search classes"
            text: sheet.pageState.sheetQuery
            onTextEdited: sheet.pageState.sheetQuery = text
        }
        Item {
            Layout.fillWidth: true; Layout.fillHeight: true
            ZvSpinner { anchors.centerIn: parent; visible: sheet.pageState.sheetStatus === "loading"; size: 24; color: cd.indigo }
            ZvLoadError {
                anchors.centerIn: parent; width: parent.width
                visible: sheet.pageState.sheetStatus === "error"
                error: sheet.pageState.sheetError
                onRetry: sheet.pageState.retryTopic()
            }
            Text {
                anchors.centerIn: parent
                visible: sheet.pageState.sheetStatus === "empty" || (sheet.pageState.sheetStatus === "ready" && list.count === 0)
                text: sheet.pageState.sheetQuery.trim().length > 0
                      ? (sheet.pageState.sheetKind === "topic" ? "No subtopics or classes match " : "No classes match ") + "\"" + sheet.pageState.sheetQuery.trim() + "\""
                      : "Content will be uploaded soon"
                color: AppColors.textSecondary
            }
            ListView {
                id: list
                objectName: "classesSheetList"
                anchors.fill: parent
                clip: true
                visible: sheet.pageState.sheetStatus === "ready"
                model: sheet.pageState.sheetRows
                delegate: Loader {
                    width: list.width
                    property var rowData: modelData
                    sourceComponent: modelData.kind === "group" ? groupHeader : classRow
                }
            }
        }
    }
    Component {
        id: groupHeader
        Text {
            leftPadding: 16; topPadding: 12; bottomPadding: 4
            text: parent ? parent.rowData.title : ""
            font.pixelSize: 13; font.weight: Font.Bold
            color: cd.indigo
        }
    }
    Component {
        id: classRow
        ClassRow {
            width: list.width
            item: parent ? parent.rowData : ({})
            onWatch: (id) => sheet.pageState.watchClass(id)
            onToggleComplete: (id) => sheet.pageState.toggleComplete(id)
        }
    }
}
