import QtQuick
import Zolvani

// The planner's pill button with a chevron: inert and at 35% unless
// active; a spinner in place of its label while busy.
PlannerTap {
    id: button
    property string label
    property bool active: true
    property bool busy: false
    enabled: active && !busy
    opacity: active || busy ? 1 : 0.35
    height: 48
    implicitWidth: Math.max(120, content.implicitWidth + 36)
    width: implicitWidth
    ringRadius: 24
    semanticLabel: label
    Rectangle { anchors.fill: parent; radius: 24; color: AppColors.dark ? "#FFD400" : "#16151A" }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        visible: !button.busy
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: button.label
            font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
            color: AppColors.dark ? "#16151A" : "white"
        }
        Text { anchors.verticalCenter: parent.verticalCenter; text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.dark ? "#16151A" : "white" }
    }
    ZvSpinner { anchors.centerIn: parent; visible: button.busy; size: 18; color: AppColors.dark ? "#16151A" : "white" }
}
