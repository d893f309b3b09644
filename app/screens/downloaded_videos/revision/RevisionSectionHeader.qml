import QtQuick
import QtQuick.Templates as T
import Zolvani

// The header of one exam's section: tap to fold or unfold it.
T.AbstractButton {
    id: header
    property string title
    property int count: 0
    property bool expanded: true
    signal tap()
    width: parent ? parent.width : 360
    height: expanded ? 44 : 52
    focusPolicy: Qt.StrongFocus
    TapKeys.onTapped: clicked()
    onClicked: tap()
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: expanded ? "Expanded" : "Collapsed"
    ZvFocusRing { cornerRadius: 10 }
    Row {
        anchors { left: parent.left; right: arrow.left; rightMargin: 8; top: parent.top; topMargin: 10 }
        spacing: 8
        Text {
            width: Math.min(implicitWidth, parent.width - badge.width - 8)
            text: header.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 14 * AppTheme.textScale
            font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        Rectangle {
            id: badge
            width: Math.max(22, badgeText.implicitWidth + 10); height: 22; radius: 11
            color: AppColors.dark ? AppColors.softBg : "#F1F2F4"
            Text { id: badgeText; anchors.centerIn: parent; text: header.count; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.Bold; color: AppColors.textSecondary }
        }
    }
    Text {
        id: arrow
        anchors { right: parent.right; top: parent.top; topMargin: 10 }
        text: "expand_more"
        font.family: "Material Icons Round"
        font.pixelSize: 22
        color: AppColors.textSecondary
        rotation: header.expanded ? 0 : -90
        Behavior on rotation { enabled: !ThemeSettings.reduceMotion; NumberAnimation { duration: 200 } }
    }
    Rectangle {
        visible: !header.expanded
        anchors.bottom: parent.bottom
        width: parent.width; height: 1
        color: AppColors.divider
    }
}
