import QtQuick
import QtQuick.Templates as T
import Zolvani

// A blue text link of an attempt row.
T.AbstractButton {
    id: link
    property string label
    signal tap()
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    onClicked: tap()
    Accessible.role: Accessible.Link
    Accessible.name: label
    implicitWidth: linkText.implicitWidth + 8
    implicitHeight: 30
    contentItem: Text {
        id: linkText
        textFormat: Text.PlainText
        text: link.label
        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.DemiBold
        color: AppColors.accentBlue
    }
    ZvFocusRing { cornerRadius: 6 }
}
