import QtQuick
import QtQuick.Templates as T
import Zolvani

// "Filters" with the count of active filter values on its corner.
T.AbstractButton {
    id: button
    objectName: "libraryFiltersButton"
    property int count: 0
    implicitWidth: row.implicitWidth + 28
    implicitHeight: 46
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: count > 0 ? "Filters, " + count + " active" : "Filters"
    background: Rectangle {
        radius: 23
        color: AppColors.dark ? AppColors.softBg : AppColors.containerColor
        border.width: 1
        border.color: AppColors.borderLight
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Text { anchors.verticalCenter: parent.verticalCenter; text: "tune"; font.family: "Material Icons Round"; font.pixelSize: 18; color: AppColors.textPrimary }
            Text { anchors.verticalCenter: parent.verticalCenter; text: "Filters"; font.family: "Poppins"; font.pixelSize: 13 * AppTheme.textScale; font.weight: Font.DemiBold; color: AppColors.textPrimary }
        }
    }
    Rectangle {
        objectName: "libraryFiltersBadge"
        visible: button.count > 0
        anchors { right: parent.right; top: parent.top; rightMargin: -4; topMargin: -4 }
        height: 20
        width: Math.max(20, badgeText.implicitWidth + 10)
        radius: 10
        color: "#FFD400"
        Text { id: badgeText; anchors.centerIn: parent; text: button.count; font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; color: "#16140F" }
    }
    ZvFocusRing { cornerRadius: 23 }
}
