import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// A large card; it does not close the sheet itself.
T.AbstractButton {
    id: row
    property string emoji
    property string title
    property string subtitle
    signal tap()
    width: parent ? parent.width : 360
    implicitHeight: layout.implicitHeight + 28
    Accessible.role: Accessible.Button
    Accessible.name: title + ", " + subtitle
    focusPolicy: Qt.StrongFocus
    // Enter and Return choose it like Space, once per press.
    TapKeys.onTapped: clicked()
    onClicked: tap()
    background: Rectangle {
        radius: 16
        color: row.pressed ? Qt.tint(AppColors.containerColor, AppColors.withOpacity(AppColors.textPrimary, 0.06)) : AppColors.containerColor
        border.width: 1; border.color: AppColors.borderLight
    }
    contentItem: Item {
        RowLayout {
            id: layout
            x: 14; y: 14; width: row.width - 28
            spacing: 0
            Rectangle {
                visible: row.emoji !== ""
                implicitWidth: 46; implicitHeight: 46; radius: 12
                color: AppColors.dark ? AppColors.iconBg("#FFD400") : "#FFF6D8"
                Text { anchors.centerIn: parent; text: row.emoji; textFormat: Text.PlainText; font.pixelSize: 20; lineHeight: 1.2; Accessible.ignored: true }
            }
            Item { implicitWidth: 12; visible: row.emoji !== "" }
            Column {
                Layout.fillWidth: true; spacing: 2
                Text { width: parent.width; text: row.title; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold; color: AppColors.textPrimary; Accessible.ignored: true }
                Text { width: parent.width; text: row.subtitle; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale; font.weight: Font.Medium; color: AppColors.textSecondary; Accessible.ignored: true }
            }
        }
    }
    ZvFocusRing { cornerRadius: 16 }
}
