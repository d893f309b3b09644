import QtQuick
import QtQuick.Templates as T
import Zolvani

// A bold accent word on a test card that acts on its own.
T.AbstractButton {
    id: action
    property string label
    signal tap()
    GlobalSearchTheme { id: gs; isDark: action.AppColors.dark }
    implicitWidth: word.implicitWidth + 4
    implicitHeight: 24
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    TapKeys.onTapped: clicked()
    onClicked: tap()
    ZvFocusRing { cornerRadius: 6 }
    contentItem: Text {
        id: word
        text: action.label
        textFormat: Text.PlainText
        verticalAlignment: Text.AlignVCenter
        font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
        color: gs.accent
    }
}
