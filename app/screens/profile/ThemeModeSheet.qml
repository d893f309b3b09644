import QtQuick
import QtQuick.Templates as T
import Zolvani

// The appearance choices; a tap closes the sheet with the mode's name.
Column {
    id: body
    property var sheet
    property string current: "system"
    readonly property var modes: [
        {name: "system", glyph: "brightness_auto", title: "Auto", subtitle: "Follows your phone's theme"},
        {name: "light", glyph: "light_mode", title: "Light", subtitle: "Always light"},
        {name: "dark", glyph: "dark_mode", title: "Dark", subtitle: "Always dark"}]
    width: parent ? parent.width : 360
    spacing: 8
    ZvSheetHeader { width: parent.width; title: "Appearance"; showClose: true }
    Item { width: 1; height: 4 }
    Repeater {
        model: body.modes
        delegate: T.AbstractButton {
            id: option
            required property var modelData
            required property int index
            readonly property bool chosen: modelData.name === body.current
            objectName: "themeMode_" + modelData.name
            width: body.width
            implicitHeight: 62
            focus: chosen
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: modelData.title
            Accessible.checked: chosen
            TapKeys.onTapped: clicked()
            onClicked: body.sheet.done(modelData.name)
            background: Rectangle { radius: 14; color: AppColors.dark ? AppColors.softBg : "#F4F3F0" }
            contentItem: Item {
                Text {
                    id: glyph
                    x: 14; anchors.verticalCenter: parent.verticalCenter
                    text: option.modelData.glyph
                    textFormat: Text.PlainText
                    font.family: "Material Icons Round"; font.pixelSize: 22 * AppTheme.textScale
                    color: AppColors.textPrimary
                }
                Column {
                    anchors { left: glyph.right; leftMargin: 12; right: check.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    Text { text: option.modelData.title; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale; font.weight: Font.Bold; color: AppColors.textPrimary }
                    Text { text: option.modelData.subtitle; textFormat: Text.PlainText; font.family: "Poppins"; font.pixelSize: 12 * AppTheme.textScale; font.weight: Font.Medium; color: AppColors.textSecondary }
                }
                Text {
                    id: check
                    objectName: "themeModeCheck"
                    visible: option.chosen
                    anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                    text: "check_circle"
                    textFormat: Text.PlainText
                    font.family: "Material Icons Round"; font.pixelSize: 22 * AppTheme.textScale
                    color: AppColors.dark ? "#FFD400" : "#16140F"
                }
            }
            ZvFocusRing { cornerRadius: 14 }
        }
    }
}
