import QtQuick
import Zolvani

// An empty listing: a badge, a title and a message; with an action also
// "Clear filters".
Column {
    id: root
    property string title
    property string message
    property bool hasAction: false
    signal action()
    spacing: 8
    topPadding: 24
    bottomPadding: 24
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 64; height: 64; radius: 32
        color: Qt.rgba(0.91, 0.65, 0, AppColors.dark ? 0.20 : 0.12)
        Text { anchors.centerIn: parent; text: root.hasAction ? "search_off" : "menu_book"; font.family: "Material Icons Round"; font.pixelSize: 30; color: AppColors.dark ? "#FFD400" : "#8A6420" }
    }
    Text {
        width: root.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
        text: root.title; textFormat: Text.PlainText
        font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.Bold; color: AppColors.textPrimary
    }
    Text {
        width: root.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap
        text: root.message; textFormat: Text.PlainText
        font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; color: AppColors.textSecondary
    }
    ZvOutlinedButton {
        objectName: "libraryClearFilters"
        visible: root.hasAction
        anchors.horizontalCenter: parent.horizontalCenter
        compact: true
        label: "Clear filters"
        onTap: root.action()
    }
}
