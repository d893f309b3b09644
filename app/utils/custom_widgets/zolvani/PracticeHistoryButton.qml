import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Zolvani

// The small round history button of practice headers: opens the practice
// history on one kind of test.
T.AbstractButton {
    id: button
    // The history's key of the kind: "series", "pyq", "live", ...
    property string filter: "all"
    readonly property string tooltip: PracticeHistoryButtonKit.tooltip(filter)
    implicitWidth: 40
    implicitHeight: 40
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    C.ToolTip.visible: hovered && tooltip !== ""
    C.ToolTip.text: tooltip
    onClicked: PracticeHistoryButtonKit.open(filter)
    background: Item {}
    contentItem: Item {
        Rectangle {
            anchors.centerIn: parent
            width: 32; height: 32; radius: 16
            color: button.hovered ? AppColors.borderLight : AppColors.containerColor
            border.width: button.activeFocus ? 2 : 0
            border.color: AppColors.textPrimary
            Text {
                anchors.centerIn: parent
                text: "history"
                font.family: "Material Icons Round"
                font.pixelSize: 18
                color: AppColors.textPrimary
            }
        }
    }
}
