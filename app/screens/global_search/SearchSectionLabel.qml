import QtQuick
import QtQuick.Templates as T
import Zolvani

// A section's label in capitals and, when given, its action at the far end.
Item {
    id: label
    property string label
    property string action
    signal activated()
    GlobalSearchTheme { id: gs; isDark: label.AppColors.dark }
    implicitHeight: 24
    Text {
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        text: label.label.toUpperCase()
        font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.DemiBold
        font.letterSpacing: 0.6
        color: gs.textSecondary
    }
    T.AbstractButton {
        id: actionButton
        objectName: "globalSearchClearRecent"
        visible: label.action !== ""
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        implicitWidth: word.implicitWidth + 8; implicitHeight: 24
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: label.action
        TapKeys.onTapped: clicked()
        onClicked: label.activated()
        ZvFocusRing { cornerRadius: 6 }
        contentItem: Text {
            id: word
            text: label.action
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            font.family: "Poppins"; font.pixelSize: 12; font.weight: Font.Bold
            color: gs.textTertiary
        }
    }
}
