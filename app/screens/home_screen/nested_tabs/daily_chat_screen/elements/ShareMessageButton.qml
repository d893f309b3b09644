import QtQuick
import QtQuick.Templates as T
import Zolvani

// The round share button beside a bubble.
T.AbstractButton {
    id: button
    signal share()
    objectName: "shareMessageButton"
    implicitWidth: 32
    implicitHeight: 32
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: "Share message"
    T.ToolTip.text: "Share message"
    T.ToolTip.visible: hovered
    TapKeys.onTapped: share()
    onClicked: share()
    background: Rectangle {
        radius: width / 2
        color: AppColors.dark ? "#263044" : "#FFFFFF"
        border.width: 0.6
        border.color: AppColors.incomingBorder
    }
    contentItem: Text {
        text: "↗"
        font.pixelSize: 16
        color: AppColors.chatTextSecondary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    ZvFocusRing { cornerRadius: button.width / 2 }
}
