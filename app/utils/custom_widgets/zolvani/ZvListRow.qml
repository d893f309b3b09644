import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

T.AbstractButton {
    id: row
    property string glyph
    property color iconTint: "#2E6BCB"
    property string title
    property string subtitle
    property bool isLast: false
    signal tap()
    property int titleMaxLines: 1
    width: parent ? parent.width : 360
    implicitHeight: layout.implicitHeight + 22
    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: title
    onClicked: tap()
    background: Rectangle {
        color: row.pressed ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : "transparent"
        Rectangle {
            objectName: "zvListRowDivider"
            visible: !row.isLast
            anchors.bottom: parent.bottom
            width: parent.width; height: 1
            color: AppColors.borderLight
        }
    }
    contentItem: Item {
        RowLayout {
            id: layout
            x: 12; y: 11
            width: row.width - 24
            spacing: 0
            ZvIconSquare { size: 34; icon: row.glyph; iconColor: row.iconTint }
            Item { implicitWidth: 12 }
            Column {
                Layout.fillWidth: true
                spacing: 2
                Text { objectName: "zvListRowTitle"; width: parent.width; textFormat: Text.PlainText; text: row.title; font.family: "Poppins"; font.pixelSize: 13.5 * AppTheme.textScale; font.weight: Font.DemiBold
                       maximumLineCount: row.titleMaxLines; wrapMode: Text.Wrap; elide: Text.ElideRight; color: AppColors.textPrimary }
                // Without a subtitle the title sits in the middle of the row.
                Text { width: parent.width; visible: row.subtitle !== ""; textFormat: Text.PlainText; text: row.subtitle; font.family: "Poppins"; font.pixelSize: 11.5 * AppTheme.textScale
                       maximumLineCount: 1; elide: Text.ElideRight; color: AppColors.textSecondary }
            }
            Item { implicitWidth: 6 }
            Text { text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 20; color: "#B5B0A6" }
        }
    }

    ZvFocusRing { cornerRadius: 12 }
}
