import QtQuick
import QtQuick.Templates as T
import Zolvani

// An upper-case section title, with an optional action chip at the right.
Item {
    id: label
    property string text
    property string actionGlyph
    property string actionText
    property int actionCount: -1
    signal action()
    width: parent ? parent.width : 360
    implicitHeight: 22 + Math.max(title.implicitHeight, chip.visible ? chip.height : 0) + 10
    Text {
        id: title
        x: 2; y: 22
        anchors.verticalCenter: chip.visible ? chip.verticalCenter : undefined
        text: label.text.toUpperCase()
        textFormat: Text.PlainText
        Accessible.role: Accessible.Heading
        font.family: "Poppins"; font.pixelSize: 11 * AppTheme.textScale; font.weight: Font.ExtraBold; font.letterSpacing: 1.0
        color: AppColors.textSecondary
    }
    T.AbstractButton {
        id: chip
        objectName: "sectionAction_" + label.actionText
        visible: label.actionText !== ""
        anchors.right: parent.right
        y: 22
        implicitWidth: chipRow.implicitWidth + 20
        implicitHeight: 30
        focusPolicy: Qt.TabFocus
        Accessible.role: Accessible.Button
        Accessible.name: label.actionCount >= 0 ? label.actionText + ", " + label.actionCount : label.actionText
        TapKeys.onTapped: clicked()
        onClicked: label.action()
        background: Rectangle {
            radius: height / 2
            color: AppColors.containerColor
            border.width: 1
            border.color: AppColors.borderLight
        }
        contentItem: Item {
            Row {
                id: chipRow
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Text { visible: label.actionGlyph !== ""; text: label.actionGlyph; anchors.verticalCenter: parent.verticalCenter
                       font.family: "Material Icons Round"; font.pixelSize: 14 * AppTheme.textScale; color: AppColors.textSecondary }
                Text { text: label.actionText; anchors.verticalCenter: parent.verticalCenter
                       font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.DemiBold; color: AppColors.textPrimary }
                Rectangle {
                    objectName: "sectionActionBadge"
                    visible: label.actionCount >= 0
                    property string count: String(label.actionCount)
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(18, badgeText.implicitWidth + 10); height: 18; radius: 9
                    color: AppColors.textPrimary
                    Text { id: badgeText; anchors.centerIn: parent; text: parent.count
                           font.family: "Poppins"; font.pixelSize: 10 * AppTheme.textScale; font.weight: Font.ExtraBold; color: AppColors.containerColor }
                }
            }
        }
        ZvFocusRing { cornerRadius: 15 }
    }
}
