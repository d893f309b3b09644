import QtQuick
import Zolvani

// The exams as they were when the sheet opened; a pick gives the exam's id.
Column {
    id: body
    objectName: "plannerExamSheet"
    property var sheet
    property var exams: []
    width: parent ? parent.width : 360
    spacing: 4

    ZvSheetHeader { title: "Choose exam"; showClose: true }
    Repeater {
        model: body.exams
        Column {
            id: entry
            required property var modelData
            required property int index
            width: body.width
            Rectangle { visible: entry.index > 0; width: parent.width; height: 1; color: AppColors.borderLight }
            PlannerTap {
                objectName: "plannerExam_" + entry.modelData.id
                width: parent.width
                height: 64
                semanticLabel: entry.modelData.name
                Accessible.checked: entry.modelData.selected
                focus: entry.modelData.selected
                onTapped: body.sheet.done(entry.modelData.id)
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    Rectangle {
                        width: 44; height: 44; radius: 22
                        color: PlannerLook.tile("amber", AppColors.dark)
                        border.width: 1
                        border.color: Qt.rgba(0xC9 / 255, 0x96 / 255, 0x2E / 255, 0.35)
                        Text {
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: entry.modelData.initials
                            font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.ExtraBold
                            color: PlannerLook.foreground("amber", AppColors.dark)
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: entry.width - 44 - 12 - 40
                        Text { width: parent.width; elide: Text.ElideRight; textFormat: Text.PlainText; text: entry.modelData.name; font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; color: AppColors.textPrimary }
                        Text { textFormat: Text.PlainText; text: entry.modelData.stage; font.family: "Poppins"; font.pixelSize: 12; color: AppColors.textSecondary }
                    }
                }
                Text {
                    visible: entry.modelData.selected
                    anchors.right: parent.right; anchors.rightMargin: 4; anchors.verticalCenter: parent.verticalCenter
                    text: "check_circle"; font.family: "Material Icons Round"; font.pixelSize: 22
                    color: "#E8A500"
                }
            }
        }
    }
}
