import QtQuick
import QtQuick.Templates as T
import Zolvani

// A button of an attempt card: brand yellow when primary, else light with a border.
T.AbstractButton {
    id: cardButton
    property string label
    property bool primary: false
    signal tap()
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    onClicked: tap()
    Accessible.role: Accessible.Button
    Accessible.name: label
    implicitHeight: 44
    background: Rectangle {
        radius: 12
        color: cardButton.primary ? "#FFD400" : AppColors.softBg
        border.width: cardButton.primary ? 0 : 1
        border.color: AppColors.borderLight
    }
    contentItem: Text {
        textFormat: Text.PlainText
        text: cardButton.label
        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit; minimumPixelSize: 9
        font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
        color: cardButton.primary ? "#1A1A1A" : AppColors.textPrimary
    }
    ZvFocusRing { cornerRadius: 12 }
}
