import QtQuick
import QtQuick.Templates as T
import Zolvani

T.AbstractButton {
    id: pill
    property string label
    property string glyph
    property color iconColor: AppColors.textPrimary
    property bool compact: false
    signal tap()
    implicitHeight: 36
    implicitWidth: row.implicitWidth + 2 * (compact ? 10 : 14)
    focusPolicy: Qt.TabFocus
    // Enter and Return act like a click for keyboard users, once per press; Space is handled by the template.
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: label
    onClicked: tap()
    background: Rectangle {
        radius: height / 2
        color: pill.pressed ? Qt.tint(AppColors.containerColor, AppColors.withOpacity(AppColors.textPrimary, 0.06)) : AppColors.containerColor
        border.width: 1
        border.color: AppColors.dark ? "#1FFFFFFF" : "#1F16140F"
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: pill.compact ? 4 : 6
            Text { anchors.verticalCenter: parent.verticalCenter; text: pill.glyph; font.family: "Material Icons Round"; font.pixelSize: pill.compact ? 14 : 16; color: pill.iconColor }
            Text { anchors.verticalCenter: parent.verticalCenter; text: pill.label; font.family: "Poppins"; font.pixelSize: pill.compact ? 12 : 13; font.weight: Font.DemiBold
                   color: AppColors.dark ? "#F5F3EE" : "#3A372F" }
        }
    }

    ZvFocusRing { cornerRadius: 12 }
}
