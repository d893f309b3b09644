import QtQuick
import Zolvani

// The reports filed on a word: reason and explanation.
Column {
    id: list
    property var reports: []
    property string name
    signal close()
    width: parent ? parent.width : 0
    padding: 16
    spacing: 10
    EditorialSheetTitle { width: list.width - 32; title: "Reports on “" + list.name + "”"; onClose: list.close() }
    Repeater {
        model: list.reports
        delegate: Rectangle {
            required property var modelData
            width: list.width - 32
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
