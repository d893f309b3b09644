import QtQuick
import QtQuick.Controls
import Zolvani

// An app-bar icon button of the PDF readers, with its tooltip on hover.
ZvHeaderButton {
    id: button
    property string glyph
    property string tooltip
    property color tint: AppColors.textPrimary
    semanticLabel: tooltip
    opacity: enabled ? 1 : 0.38
    ToolTip.visible: hovered && tooltip !== ""
    ToolTip.text: tooltip
    Text {
        anchors.centerIn: parent
        text: button.glyph
        font.family: "Material Icons Round"; font.pixelSize: 22
        color: button.tint
    }
}
