import QtQuick
import QtQuick.Templates as T
import Zolvani

// A schedule row's action: amber when it is the row's main step.
T.AbstractButton {
    id: button
    property string label
    property bool emphasised: false
    property bool trailing: false
    signal tap()
    implicitWidth: trailing ? labelText.implicitWidth + 32 : labelText.implicitWidth + 8
    implicitHeight: trailing ? 34 : 36
    height: implicitHeight
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    Accessible.role: Accessible.Button
    Accessible.name: label
    onClicked: tap()
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    background: Rectangle {
        radius: 10
        color: AppColors.containerColor
        border.width: 1.5
        border.color: button.emphasised ? "#E8A500" : (AppColors.dark ? "#2EFFFFFF" : "#DDD6CA")
    }
    contentItem: Text {
        id: labelText
        text: button.label
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        font.family: "Poppins"; font.pixelSize: 14; font.bold: true
        color: button.emphasised ? (AppColors.dark ? "#E8A500" : "#8A6420") : AppColors.textPrimary
        elide: Text.ElideRight
    }
    ZvFocusRing { control: button; cornerRadius: 10 }
}
