import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Zolvani

// The label only names the field for assistive technology.
T.AbstractButton {
    id: field
    property string label
    property string value
    // A placeholder value ("Select …") is drawn in the hint colour.
    property bool placeholder: false
    signal tap()
    width: parent ? parent.width : 360
    implicitHeight: 46
    Accessible.role: Accessible.Button
    Accessible.name: label + ": " + value
    focusPolicy: Qt.StrongFocus
    // Enter and Return choose it like Space, once per press.
    TapKeys.onTapped: clicked()
    onClicked: tap()
    background: Rectangle {
        radius: 12
        color: field.pressed ? Qt.tint(AppColors.containerColor, AppColors.withOpacity(AppColors.textPrimary, 0.06)) : AppColors.containerColor
        border.width: 1; border.color: AppColors.dark ? "#1FFFFFFF" : "#1F16140F"
    }
    contentItem: RowLayout {
        Item { implicitWidth: 14 }
        Text { objectName: "zvSelectValue"; Layout.fillWidth: true; text: field.value; textFormat: Text.PlainText; elide: Text.ElideRight; maximumLineCount: 1
               font.family: "Poppins"; font.pixelSize: 15; font.weight: Font.Bold
               color: field.placeholder ? AppColors.textTertiary : AppColors.textPrimary }
        Text { text: "expand_more"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textSecondary }
        Item { implicitWidth: 10 }
    }
    ZvFocusRing { cornerRadius: 12 }
}
