import QtQuick
import QtQuick.Templates as T
import Zolvani

// A recent or trending query as a tappable pill.
T.AbstractButton {
    id: pill
    property string label
    property string glyph
    property color glyphColor: gs.textTertiary
    property real maxWidth: 320
    signal tap()
    GlobalSearchTheme { id: gs; isDark: pill.AppColors.dark }
    implicitHeight: 36
    implicitWidth: Math.min(maxWidth, row.implicitWidth + 14)
    focusPolicy: Qt.StrongFocus
    ZvFocusRing { cornerRadius: height / 2 }
    Accessible.role: Accessible.Button
    Accessible.name: label
    TapKeys.onTapped: clicked()
    onClicked: tap()
    background: Rectangle {
        radius: height / 2
        color: gs.surface
        border.width: 1
        border.color: gs.border
    }
    contentItem: Row {
        id: row
        spacing: 6
        leftPadding: 14
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: pill.glyph
            font.family: "Material Icons Round"; font.pixelSize: 16
            color: pill.glyphColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, pill.maxWidth - 28 - 22)
            text: pill.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 13; font.weight: Font.Medium
            color: gs.textPrimary
        }
    }
}
