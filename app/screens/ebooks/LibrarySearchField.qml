import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The library's one-line search field: every edit is reported; the outline
// turns yellow while the field holds the keyboard.
Item {
    id: bar
    property string hint
    property string fieldName: "librarySearchField"
    readonly property alias text: field.text
    signal edited(string text)
    function clear() { field.clear() }
    function dropFocus() { if (field.activeFocus) field.focus = false }
    implicitHeight: 46

    Rectangle {
        anchors.fill: parent
        radius: 24
        color: AppColors.dark ? AppColors.softBg : AppColors.containerColor
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? (AppColors.dark ? "#FFD400" : "#E8A500") : AppColors.borderLight
    }
    Text {
        id: icon
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        text: "search"
        font.family: "Material Icons Round"
        font.pixelSize: 19
        color: AppColors.textTertiary
    }
    C.TextField {
        id: field
        objectName: bar.fieldName
        anchors { left: icon.right; leftMargin: 10; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        padding: 0
        placeholderText: bar.hint
        placeholderTextColor: AppColors.textTertiary
        color: AppColors.textPrimary
        font.pixelSize: 13 * AppTheme.textScale
        inputMethodHints: Qt.ImhNoAutoUppercase
        EnterKey.type: Qt.EnterKeySearch
        background: null
        Accessible.name: bar.hint
        onTextChanged: bar.edited(text)
        // Escape empties the field first; on an empty one it goes back.
        Keys.onEscapePressed: event => {
            if (text !== "") clear()
            else event.accepted = false
        }
    }
}
