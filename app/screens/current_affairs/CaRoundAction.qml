import QtQuick
import QtQuick.Controls.Basic as C
import QtQuick.Templates as T
import Zolvani

// A round action of the wide video card, with an optional badge.
T.AbstractButton {
    id: action
    property string glyph
    property string label
    property string badge
    property bool dimmed: false
    signal tap()
    implicitWidth: 44
    implicitHeight: 44
    focusPolicy: Qt.TabFocus
    opacity: dimmed ? 0.5 : 1
    Accessible.role: Accessible.Button
    Accessible.name: label
    TapKeys.onTapped: tap()
    onClicked: tap()
    C.ToolTip.visible: hovered
    C.ToolTip.text: label
    C.ToolTip.delay: 600
    background: Rectangle {
        radius: width / 2
        color: AppColors.card
        border.width: 1.5
        border.color: AppColors.borderLight
    }
    contentItem: Text {
        text: action.glyph
        textFormat: Text.PlainText
        font.family: action.glyph === "PDF" ? "Poppins" : "Material Icons Round"
        font.pixelSize: action.glyph === "PDF" ? 11 : 21
        font.weight: Font.ExtraBold
        color: AppColors.withOpacity(AppColors.textPrimary, 0.75)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    Rectangle {
        visible: action.badge !== ""
        x: parent.width - 14; y: -2
        width: 18; height: 18; radius: 9
        color: AppColors.card
        Text {
            anchors.centerIn: parent
            text: action.badge
            textFormat: Text.PlainText
            font.family: "Material Icons Round"; font.pixelSize: 15
            color: action.badge === "check_circle" ? "#1E7A47" : AppColors.withOpacity(AppColors.textPrimary, 0.7)
        }
    }
    ZvFocusRing { cornerRadius: 22 }
}
