import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// One answer card of the tests-mode picker.
T.AbstractButton {
    id: option
    property string glyph
    property color accent: "#8A6420"
    property string title
    property string description
    signal tap()
    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: title + ". " + description
    onClicked: tap()
    padding: 14
    implicitWidth: 360
    implicitHeight: row.implicitHeight + topPadding + bottomPadding

    background: Rectangle {
        radius: 14
        color: AppColors.dark ? "#2A2A2E" : "#F4F3F0"
        border.width: 1
        border.color: AppColors.dark ? Qt.rgba(1, 1, 1, 0.12) : AppColors.withOpacity("#16140F", 0.12)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: AppColors.withOpacity(AppColors.textPrimary, 0.06)
            visible: option.pressed
        }
    }
    contentItem: RowLayout {
        id: row
        spacing: 0
        Rectangle {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 40; implicitHeight: 40; radius: 12
            color: AppColors.iconBg(option.accent)
            Text { anchors.centerIn: parent; text: option.glyph; font.family: "Material Icons Round"; font.pixelSize: 21; color: option.accent }
        }
        Item { implicitWidth: 12 }
        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            Text {
                objectName: "zvTestsModeOptionTitle"
                width: parent.width
                text: option.title
                wrapMode: Text.Wrap
                font.family: "Poppins"; font.pixelSize: 15 * AppTheme.textScale; font.weight: Font.Bold
                color: AppColors.textPrimary
            }
            Text {
                width: parent.width
                text: option.description
                wrapMode: Text.Wrap
                lineHeight: 1.35
                font.family: "Poppins"; font.pixelSize: 12.5 * AppTheme.textScale
                color: AppColors.textSecondary
            }
        }
        Item { implicitWidth: 6 }
        Text {
            Layout.alignment: Qt.AlignVCenter
            text: "chevron_right"; font.family: "Material Icons Round"; font.pixelSize: 20
            color: AppColors.textTertiary
        }
    }

    ZvFocusRing { cornerRadius: 14 }
}
