import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

T.AbstractButton {
    id: tile
    property string glyph
    property color color_: "#2E6BCB"
    property alias iconColor: tile.color_
    property string title
    property string subtitle
    signal tap()
    implicitWidth: 170
    implicitHeight: col.implicitHeight + 22
    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: title
    onClicked: tap()
    background: Rectangle {
        radius: 16
        color: tile.pressed ? Qt.tint(AppColors.containerColor, AppColors.withOpacity(AppColors.textPrimary, 0.06)) : AppColors.containerColor
        border.width: 1
        border.color: AppColors.borderLight
    }
    contentItem: Item {
        Column {
            id: col
            x: 11; y: 11
            width: tile.width - 22
            ZvIconSquare { size: 32; icon: tile.glyph; iconColor: tile.color_ }
            Item { width: 1; height: 10 }
            Text { width: parent.width; text: tile.title; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
                   maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight; color: AppColors.textPrimary }
            Item { width: 1; height: 2 }
            RowLayout {
                width: parent.width
                Text { Layout.fillWidth: true; text: tile.subtitle; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12
                       maximumLineCount: 1; elide: Text.ElideRight; color: AppColors.textSecondary }
                Text { text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 16; color: "#B5B0A6" }
            }
        }
    }

    ZvFocusRing { cornerRadius: 12 }
}
