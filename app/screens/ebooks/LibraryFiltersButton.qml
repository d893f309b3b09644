import QtQuick
import QtQuick.Templates as T
import Zolvani

// "Filters" with the number of active filters on a yellow badge (none at 0).
T.AbstractButton {
    id: button
    property int count: 0
    signal tap()
    implicitWidth: row.implicitWidth + 28
    implicitHeight: 36
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: count > 0 ? "Filters, " + count + " active" : "Filters"
    onClicked: tap()
    Keys.onReturnPressed: tap()
    Keys.onEnterPressed: tap()
    background: Rectangle {
        radius: height / 2
        color: AppColors.containerColor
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
        objectName: "filtersCountBadge"
        visible: button.count > 0
        x: button.width - width + 4; y: -6
        height: 20; width: Math.max(20, badgeText.implicitWidth + 10); radius: 10
        color: "#FFD400"
        Text { id: badgeText; anchors.centerIn: parent; text: String(button.count); font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; color: "#16140F" }
    }
    ZvFocusRing { cornerRadius: button.height / 2; visible: button.visualFocus }
}
