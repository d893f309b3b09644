import QtQuick
import QtQuick.Templates as T
import Zolvani

// The outlined button of a practice test card: accent (gold) or plain,
// compact (as wide as its label) or filling the width it is given.
T.AbstractButton {
    id: action
    property string label
    property bool accent: false
    property bool compact: false
    signal tap()
    readonly property bool dark: AppColors.dark
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    onClicked: tap()
    implicitWidth: compact ? caption.implicitWidth + 32 : 80
    implicitHeight: compact ? 34 : 36
    Accessible.role: Accessible.Button
    Accessible.name: label
    background: Rectangle {
        radius: 10
        color: action.down ? AppColors.withOpacity(AppColors.textPrimary, 0.06) : AppColors.containerColor
        border.width: 1.5
        border.color: action.accent ? "#E8A500" : (action.dark ? Qt.rgba(1, 1, 1, 0.18) : "#DDD6CA")
    }
    contentItem: Text {
        id: caption
        textFormat: Text.PlainText
        text: action.label
        font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.Bold
        color: action.accent ? (action.dark ? "#E8A500" : "#8A6420") : AppColors.textPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        elide: Text.ElideRight
    }
    ZvFocusRing { cornerRadius: 10 }
}
