import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as C
import Zolvani

// Drawn in the colours of the opposite theme.
T.AbstractButton {
    id: pill
    property string label
    property bool compact: false
    signal tap()
    implicitHeight: 40
    implicitWidth: compact ? 32 : row.implicitWidth + 24
    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: label
    onClicked: tap()
    C.ToolTip.visible: compact && hovered
    C.ToolTip.text: compact ? label : ""
    background: Item {}
    contentItem: Item {
        Rectangle {
            y: 4
            width: parent.width; height: 32; radius: 16
            color: AppColors.dark ? "#F5F3EE" : "#16140F"
            Row {
                id: row
                anchors.centerIn: parent
                spacing: 5
                Text { anchors.verticalCenter: parent.verticalCenter; text: "trending_up"; font.family: "Material Icons Round"; font.pixelSize: 15
                       color: AppColors.dark ? "#8A6420" : "#FFD400" }
                Text { visible: !pill.compact; anchors.verticalCenter: parent.verticalCenter; text: pill.label
                       font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.Bold
                       color: AppColors.dark ? "#16140F" : "white" }
            }
        }
    }

    ZvFocusRing { cornerRadius: 12 }
}
