import QtQuick
import QtQuick.Templates as T
import Zolvani

// A stadium button: brand yellow when primary, else the soft fill.
T.AbstractButton {
    id: pill
    property string label
    property bool primary: false
    signal tap()
    implicitWidth: Math.max(72, caption.implicitWidth + 36)
    implicitHeight: 44
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    TapKeys.onTapped: tap()
    onClicked: tap()
    background: Rectangle {
        radius: height / 2
        color: pill.primary ? "#FFD400" : (AppColors.dark ? AppColors.softBg : "#F4F3F0")
    }
    contentItem: Text {
        id: caption
        text: pill.label
        textFormat: Text.PlainText
        font.family: "Poppins"; font.pixelSize: 14; font.weight: Font.ExtraBold
        color: pill.primary ? "#16140F" : AppColors.textPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    ZvFocusRing { cornerRadius: pill.height / 2 }
}
