import QtQuick
import QtQuick.Templates as T
import Zolvani

// One of the four footer buttons: 44 px high, a centred label of at most
// two lines whose size the action bar gives to all four alike.
T.Button {
    id: button
    property bool outlined: false
    property real labelSize: 12
    property color accent: "#F44336"
    readonly property bool dark: AppColors.dark
    height: 44
    focusPolicy: Qt.TabFocus
    TapKeys.onTapped: clicked()
    Accessible.name: text
    opacity: enabled ? 1 : 0.45
    contentItem: Text {
        text: button.text
        font.pixelSize: button.labelSize
        lineHeight: 1.15
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: button.outlined ? (button.dark ? "white" : button.accent) : "white"
    }
    background: Rectangle {
        radius: 6
        color: button.outlined ? (button.dark ? button.accent : "white") : (button.down ? "#0B1230" : "#151F42")
        border.width: button.outlined ? 1 : 0
        border.color: button.dark ? "#151F42" : button.accent
    }
    ZvFocusRing { cornerRadius: 6 }
}
