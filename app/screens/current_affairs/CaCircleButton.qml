import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// A 40 px round button with an icon glyph and its tooltip; without a tap
// action it is drawn faint and announced as disabled.
T.AbstractButton {
    id: button
    property string glyph
    property string tooltip
    property color fill: AppColors.dark ? AppColors.softBg : "#F4F3F0"
    property color ink: AppColors.textPrimary
    property bool dot: false
    signal tap()
    implicitWidth: 40
    implicitHeight: 40
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    TapKeys.onTapped: if (enabled) tap()
    onClicked: tap()
    C.ToolTip.visible: hovered && tooltip !== ""
    C.ToolTip.text: tooltip
    C.ToolTip.delay: 600
    background: Rectangle {
        radius: width / 2
        color: button.fill
        opacity: button.pressed ? 0.8 : 1
    }
    contentItem: Text {
        text: button.glyph
        textFormat: Text.PlainText
        font.family: "Material Icons Round"
        font.pixelSize: 20
        color: button.ink
        opacity: button.enabled ? 1 : 0.35
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    Rectangle {
        visible: button.dot
        width: 11; height: 11; radius: 5.5
        x: parent.width - 10; y: -1
        color: "#FFD400"
        border.width: 2
        border.color: AppColors.surface
    }
    ZvFocusRing { cornerRadius: 20 }
}
