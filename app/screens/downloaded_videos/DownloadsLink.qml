import QtQuick
import QtQuick.Templates as T
import Zolvani

// A small text button of the downloads lists: the sort choice (with its
// down-arrow) and "Delete all" (red).
T.AbstractButton {
    id: link
    property string label
    property bool destructive: false
    property bool arrow: false
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    implicitWidth: row.width + 12
    implicitHeight: 30
    focusPolicy: Qt.StrongFocus
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: label
    background: Rectangle {
        radius: 8
        color: link.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent"
    }
    ZvFocusRing { cornerRadius: 8 }
    Row {
        id: row
        anchors.centerIn: parent
        Text {
            text: link.label
            font.pixelSize: 11.5 * AppTheme.textScale
            font.bold: true
            color: link.destructive ? (AppColors.dark ? "#E5484D" : "#C2272D") : AppColors.textPrimary
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            visible: link.arrow
            text: "keyboard_arrow_down"
            font.family: "Material Icons Round"
            font.pixelSize: 16
            color: AppColors.textPrimary
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
