import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// One action of the day (PDF, audio, quiz) on a light shade of its tint.
T.AbstractButton {
    id: action
    property string mark
    property bool markIsGlyph: true
    property color tint
    property string title
    property string label
    property string trailing
    property bool dimmed: false
    signal tap()
    focusPolicy: Qt.TabFocus
    opacity: dimmed ? 0.55 : 1
    Accessible.role: Accessible.Button
    Accessible.name: label
    TapKeys.onTapped: tap()
    onClicked: tap()
    C.ToolTip.visible: hovered
    C.ToolTip.text: label
    C.ToolTip.delay: 600
    background: Rectangle { radius: 12; color: AppColors.iconBg(action.tint) }
    contentItem: Row {
        leftPadding: 10
        rightPadding: 10
        spacing: 6
        Text {
            width: 24
            anchors.verticalCenter: parent.verticalCenter
            text: action.mark
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.family: action.markIsGlyph ? "Material Icons Round" : "Poppins"
            font.pixelSize: action.markIsGlyph ? 20 : 11
            font.weight: Font.ExtraBold
            color: action.tint
        }
        Text {
            width: action.width - 24 - 6 - 20 - (action.trailing === "" ? 0 : 21)
            anchors.verticalCenter: parent.verticalCenter
            text: action.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        Text {
            visible: action.trailing !== ""
            anchors.verticalCenter: parent.verticalCenter
            text: action.trailing
            textFormat: Text.PlainText
            font.family: "Material Icons Round"; font.pixelSize: 17
            color: AppColors.textSecondary
        }
    }
    ZvFocusRing { cornerRadius: 12 }
}
