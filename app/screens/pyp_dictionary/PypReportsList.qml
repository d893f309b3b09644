import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The reports filed on a word: reason and explanation, in a list that makes
// its rows as they scroll into view and scrolls within the sheet's cap.
Item {
    id: list
    property var reports: []
    property string name
    signal close()
    width: parent ? parent.width : 0
    implicitHeight: 16 + title.height + 10 + rows.contentHeight + 16
    EditorialSheetTitle { id: title; x: 16; y: 16; width: list.width - 32; title: "Reports on “" + list.name + "”"; onClose: list.close() }
    ListView {
        id: rows
        objectName: "pypReportsList"
        x: 16
        anchors { top: title.bottom; topMargin: 10; bottom: parent.bottom; bottomMargin: 16 }
        width: list.width - 32
        clip: true
        spacing: 10
        boundsBehavior: Flickable.StopAtBounds
        C.ScrollBar.vertical: C.ScrollBar {}
        model: list.reports
        delegate: Rectangle {
            required property var modelData
            required property int index
            objectName: "pypReport" + index
            width: rows.width
            height: texts.implicitHeight + 24
            radius: 12
            color: AppColors.containerColor
            border.width: 1; border.color: AppColors.borderLight
            Text { id: flag; x: 12; y: 12; text: "flag"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.dark ? "#FF8A8E" : "#C2272D" }
            Column {
                id: texts
                anchors { left: flag.right; leftMargin: 10; right: parent.right; rightMargin: 12; top: parent.top; topMargin: 12 }
                Text { textFormat: Text.PlainText; width: parent.width; text: modelData.reason || ""; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.DemiBold; color: AppColors.textPrimary; wrapMode: Text.Wrap }
                Text { textFormat: Text.PlainText; width: parent.width; visible: text !== ""; text: modelData.explanation || ""; font.family: "Poppins"; font.pixelSize: 13; color: AppColors.textSecondary; wrapMode: Text.Wrap }
            }
        }
    }
}
