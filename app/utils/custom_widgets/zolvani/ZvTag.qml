import QtQuick
import QtQuick.Layouts
import Zolvani

// A small label tinted from one accent, readable in both themes.
Rectangle {
    id: tag
    property string label
    property color accent: "transparent"
    property color background: "transparent"
    property color foreground: "transparent"
    property bool hasBackground: false
    property bool hasForeground: false
    property string icon
    readonly property color textColor: hasForeground ? foreground : AppColors.accentText(accent)
    readonly property real iconSpace: icon !== "" ? iconText.implicitWidth + 3 : 0
    implicitWidth: labelText.implicitWidth + iconSpace + 16
    implicitHeight: row.implicitHeight + 6
    radius: 8
    color: hasBackground ? background : AppColors.accentTint(accent)
    border.width: AppColors.dark && !hasBackground ? 1 : 0
    border.color: AppColors.withOpacity(textColor, 0.3)
    Row {
        id: row
        x: 8; y: 3
        spacing: 3
        Text { id: iconText; visible: tag.icon !== ""; anchors.verticalCenter: parent.verticalCenter; text: tag.icon; font.family: "Material Icons Round"; font.pixelSize: 11; color: tag.textColor }
        Text {
            id: labelText
            objectName: "zvTagLabel"
            width: Math.min(implicitWidth, Math.max(0, tag.width - 16 - tag.iconSpace))
            text: tag.label
            textFormat: Text.PlainText
            maximumLineCount: 2; wrapMode: Text.Wrap; elide: Text.ElideRight
            font.family: "Poppins"; font.pixelSize: 11; font.weight: Font.Bold; font.letterSpacing: 0.3
            color: tag.textColor
        }
    }
}
