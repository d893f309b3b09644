import QtQuick
import QtQuick.Templates as T
import Zolvani

// One exam group of the exam step: its logo, name and exams, folding shut
// once an exam is picked (the picked exam's name then shows in the header).
Rectangle {
    id: group
    AiTestLook { id: look }
    property var model: ({})
    property var holder
    radius: 14
    color: AppColors.containerColor
    border.width: 1
    border.color: AppColors.borderLight
    implicitHeight: header.height + examsClip.height
    clip: true
    readonly property bool open: !!model.open
    // A folded group's exams are out of sight: out of Tab's way and deaf to
    // Enter. The exam just picked by keyboard hands the keys to its header.
    onOpenChanged: {
        if (!open && examsClip.activeFocus) header.forceActiveFocus(Qt.TabFocusReason)
        examsClip.enabled = open
    }
    Component.onCompleted: examsClip.enabled = open

    T.AbstractButton {
        id: header
        objectName: "examGroupHeader_" + group.model.id
        width: parent.width
        height: 56
        focusPolicy: Qt.TabFocus
        TapKeys.onTapped: clicked()
        onClicked: group.holder.toggleGroup(group.model.id)
        Accessible.role: Accessible.Button
        Accessible.name: group.model.name
        Rectangle {
            id: logoCircle
            x: 12; anchors.verticalCenter: parent.verticalCenter
            width: 34; height: 34; radius: 17
            color: "white"
            border.width: 1; border.color: AppColors.borderLight
            ZvCategoryLogo {
                anchors.centerIn: parent
                size: 26
                url: group.model.logo || ""
                fallback: Component {
                    Text { textFormat: Text.PlainText; text: group.model.initial; font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold; color: "#1A1A1A"
                           horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors { left: logoCircle.right; leftMargin: 10; right: trailing.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            text: (group.model.name || "").toUpperCase()
            elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold; font.letterSpacing: 0.4
            color: AppColors.textPrimary
        }
        Row {
            id: trailing
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            spacing: 4
            Text {
                textFormat: Text.PlainText
                objectName: "examGroupSummary"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, group.width * 0.45)
                elide: Text.ElideRight
                text: group.model.pickedName !== "" ? group.model.pickedName : group.model.countText
                font.family: "Poppins"; font.pixelSize: 13
                font.weight: group.model.pickedName !== "" ? Font.Bold : Font.Normal
                color: group.model.pickedName !== "" ? look.accent : AppColors.textSecondary
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "expand_more"
                rotation: group.model.open ? 180 : 0
                Behavior on rotation { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200 } }
                font.family: "Material Icons Round"; font.pixelSize: 22
                color: AppColors.textSecondary
            }
        }
        ZvFocusRing { cornerRadius: 14 }
    }
    // A scope, so it knows when one of its exams has the keys.
    FocusScope {
        id: examsClip
        anchors.top: header.bottom
        width: parent.width
        clip: true
        visible: height > 0
        height: group.open ? grid.implicitHeight + 12 : 0
        Behavior on height { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        AiChoiceGrid {
            id: grid
            x: 12
            width: parent.width - 24
            Repeater {
                model: KeyedRowsModel { rows: group.model.exams || []; keyName: "id" }
                delegate: AiChoiceButton {
                    required property var row
                    objectName: "examChoice_" + row.id
                    width: grid.cellWidth
                    label: row.label
                    selected: row.selected
                    dimmed: row.disabled
                    onTap: group.holder.selectExam(row.id)
                }
            }
        }
    }
}
