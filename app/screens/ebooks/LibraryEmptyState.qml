import QtQuick
import Zolvani

// A centred title and message; with an action, "Clear filters" under them.
Column {
    id: empty
    property string title
    property string message
    property bool hasAction: false
    signal action()
    spacing: 10
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 64; height: 64; radius: 32
        color: AppColors.withOpacity("#E8A500", AppColors.dark ? 0.2 : 0.12)
        Text {
            anchors.centerIn: parent
            text: empty.hasAction ? "search_off" : "menu_book"
            font.family: "Material Icons Round"; font.pixelSize: 30
            color: AppColors.dark ? "#FFD400" : "#8A6420"
        }
    }
    Text {
        width: empty.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: empty.title
        font.family: "Poppins"; font.pixelSize: 16 * AppTheme.textScale; font.weight: Font.DemiBold
        color: AppColors.textPrimary
    }
    Text {
        width: empty.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: empty.message
        font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale
        color: AppColors.textSecondary
    }
    ZvOutlinedButton {
        objectName: "libraryClearFilters"
        visible: empty.hasAction
        anchors.horizontalCenter: parent.horizontalCenter
        compact: true
        label: "Clear filters"
        onTap: empty.action()
    }
}
