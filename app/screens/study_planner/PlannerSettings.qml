import QtQuick
import QtQuick.Templates as T
import Zolvani

// The builder's settings above the subjects: duration and mains, the three
// content kinds, and the subjects' heading with "Select all".
Column {
    id: settings
    property StudyPlannerScreenState holder
    readonly property color amberText: PlannerLook.foreground("amber", AppColors.dark)
    spacing: 10
    topPadding: 8

    PlannerSectionLabel { text: "PLAN SETTINGS" }
    PlannerCard {
        width: parent.width
        height: settingRows.height + 8
        Column {
            id: settingRows
            y: 4
            width: parent.width
            PlannerSettingRow {
                width: parent.width
                icon: "schedule"; family: "amber"
                title: "Duration"; subtitle: "Min 7 · Max 1000 days"
                trailing: Row {
                    spacing: 6
                    PlannerStepButton { objectName: "plannerFewerDays"; glyph: "remove"; semanticLabel: "Fewer days"; delta: -1; holder: settings.holder; active: settings.holder.canFewer }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(52, daysText.implicitWidth + 16); height: 32; radius: 8
                        color: "transparent"; border.width: 1; border.color: AppColors.borderLight
                        Text {
                            id: daysText
                            objectName: "plannerDays"
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: settings.holder.days
                            font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
                            color: AppColors.textPrimary
                        }
                    }
                    PlannerStepButton { objectName: "plannerMoreDays"; glyph: "add"; semanticLabel: "More days"; delta: 1; holder: settings.holder; active: settings.holder.canMore }
                }
            }
            Rectangle { x: 16; width: parent.width - 32; height: 1; color: AppColors.borderLight }
            PlannerSettingRow {
                width: parent.width
                objectName: "plannerMainsRow"
                icon: "military_tech"; outlined: true; family: "violet"
                title: "Mains mode"; subtitle: settings.holder.mainsSubtitle
                opacity: settings.holder.examHasMains ? 1 : 0.5
                trailing: T.Switch {
                    id: mainsSwitch
                    objectName: "plannerMains"
                    enabled: settings.holder.examHasMains
                    checked: settings.holder.mains
                    focusPolicy: enabled ? Qt.TabFocus : Qt.NoFocus
                    onToggled: settings.holder.setMains(checked)
                    TapKeys.onTapped: toggle(), toggled()
                    Accessible.name: "Mains mode"
                    implicitWidth: 44; implicitHeight: 24
                    indicator: Rectangle {
                        width: 44; height: 24; radius: 12
                        color: mainsSwitch.checked ? "#FFD400" : AppColors.progressBg
                        Rectangle {
                            x: mainsSwitch.checked ? parent.width - width - 2 : 2
                            anchors.verticalCenter: parent.verticalCenter
                            width: 20; height: 20; radius: 10; color: "white"
                        }
                    }
                    ZvFocusRing { cornerRadius: 12 }
                }
            }
        }
    }

    Item { width: 1; height: 4 }
    PlannerSectionLabel { text: "WHAT TO INCLUDE" }
    Row {
        id: kinds
        width: parent.width
        spacing: 10
        Repeater {
            model: [{ kind: "video", label: "Videos", icon: "play_arrow", outlined: false, family: "amber" },
                    { kind: "pdf", label: "PDFs", icon: "picture_as_pdf", outlined: true, family: "red" },
                    { kind: "test", label: "Tests", icon: "article", outlined: true, family: "blue" }]
            PlannerTap {
                id: card
                required property var modelData
                readonly property bool included: settings.holder.includedKinds.indexOf(modelData.kind) >= 0
                objectName: "plannerInclude_" + modelData.kind
                width: (kinds.width - 20) / 3
                height: 92
                ringRadius: 16
                semanticLabel: modelData.label
                Accessible.checkable: true
                Accessible.checked: included
                onTapped: settings.holder.toggleInclude(modelData.kind)
                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    color: AppColors.card
                    border.width: card.included ? 2 : 1
                    border.color: card.included ? AppColors.textPrimary : AppColors.borderLight
                }
                PlannerIconTile {
                    x: 12; y: 12; size: 36
                    icon: card.modelData.icon; outlined: card.modelData.outlined; family: card.modelData.family
                    iconColor: card.modelData.kind === "video" && !AppColors.dark ? "#E8A500" : PlannerLook.foreground(family, AppColors.dark)
                }
                Rectangle {
                    objectName: "plannerIncludeCheck"
                    x: parent.width - width - 10; y: 10
                    width: 20; height: 20; radius: 10
                    color: card.included ? AppColors.textPrimary : "transparent"
                    border.width: card.included ? 0 : 1.5; border.color: AppColors.borderLight
                    Text { anchors.centerIn: parent; visible: card.included; text: "check"; font.family: "Material Icons Round"; font.pixelSize: 14; color: AppColors.surface }
                }
                Text {
                    x: 12; y: parent.height - height - 12
                    textFormat: Text.PlainText
                    text: card.modelData.label
                    font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
                    color: card.included ? AppColors.textPrimary : AppColors.textSecondary
                }
            }
        }
    }

    Item { width: 1; height: 4 }
    Item {
        width: parent.width
        height: 28
        PlannerSectionLabel { anchors.verticalCenter: parent.verticalCenter; text: "SUBJECTS & CHAPTERS" }
        PlannerTap {
            objectName: "plannerSelectAll"
            anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter
            width: allText.implicitWidth + 8; height: 28
            enabled: settings.holder.hasChapters
            semanticLabel: allText.text
            onTapped: settings.holder.toggleSelectAll()
            Text {
                id: allText
                anchors.centerIn: parent
                opacity: settings.holder.hasChapters ? 1 : 0.45
                textFormat: Text.PlainText
                text: settings.holder.selectAllLabel
                font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                color: settings.amberText
            }
        }
    }
}
