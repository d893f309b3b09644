import QtQuick
import QtQuick.Templates as T
import Zolvani

// The library's search field: every change is reported; the outline turns
// yellow while it has the keyboard.
Rectangle {
    id: root
    property string hint
    property alias text: input.text
    property alias input: input
    signal edited(string text)
    implicitHeight: 46
    radius: 24
    color: AppColors.containerColor
    border.width: input.activeFocus ? 2 : 1
    border.color: input.activeFocus ? (AppColors.dark ? "#FFD400" : "#E8A500") : AppColors.borderLight

    Text {
        id: glyph
        x: 14; anchors.verticalCenter: parent.verticalCenter
        text: "search"; font.family: "Material Icons Round"; font.pixelSize: 20; color: AppColors.textSecondary
    }
    TextInput {
        id: input
        objectName: "librarySearchInput"
        anchors { left: glyph.right; leftMargin: 8; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        clip: true
        activeFocusOnTab: true
        selectByMouse: true
        font.family: "Poppins"; font.pixelSize: 14 * AppTheme.textScale
        color: AppColors.textPrimary
        selectionColor: "#E8A500"
        Accessible.role: Accessible.EditableText
        Accessible.name: root.hint
        onTextEdited: root.edited(text)
        Keys.onEscapePressed: event => { if (text !== "") { event.accepted = false } focus = false }
        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: input.text === ""
            text: root.hint
            elide: Text.ElideRight
            font: input.font
            color: AppColors.textTertiary
        }
    }
}
