import QtQuick
import QtQuick.Controls.Basic as C
import Zolvani

// The rounded one-line search field of the downloads hub and of other lists.
// It reports the student's edits and never filters anything itself; the
// owner keeps the text and may clear it with clear(), which reports nothing.
Item {
    id: bar
    property string hint
    // The raised look for light backgrounds; the dark theme ignores it.
    property bool prominent: false
    // Names by which other lists' tests find the field and its clear control.
    property string fieldName: "downloadsSearchField"
    property string clearName: "downloadsSearchClear"
    readonly property alias text: field.text
    readonly property bool hasText: field.text.trim().length > 0
    readonly property bool raised: prominent && !AppColors.dark
    signal edited(string text)
    signal cleared()
    function clear() { field.clear() }
    function setText(value) { field.text = value; field.cursorPosition = value.length }
    function dropFocus() { if (field.activeFocus) field.focus = false }
    implicitHeight: 46

    // Neither a screen opening nor the program coming back to the front
    // leaves the field holding the keyboard.
    Component.onCompleted: Qt.callLater(function() { if (bar) bar.dropFocus() })
    Connections {
        target: Qt.application
        function onStateChanged() { bar.dropFocus() }
    }

    Rectangle {
        id: pill
        anchors.fill: parent
        radius: 23
        color: bar.raised ? AppColors.withOpacity("#FFFFFF", 0.85) : (AppColors.dark ? AppColors.softBg : "#F1F2F4")
        border.width: field.activeFocus || bar.raised ? 1.2 : 0
        border.color: field.activeFocus ? "#E8A500" : "#FFFFFF"
        Rectangle {
            visible: bar.raised
            z: -1
            anchors { fill: parent; topMargin: 2; bottomMargin: -2 }
            radius: parent.radius
            color: AppColors.withOpacity("#000000", 0.07)
        }
    }
    Text {
        id: icon
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        text: "search"
        font.family: "Material Icons Round"
        font.pixelSize: 19
        color: bar.raised ? AppColors.textSecondaryStrong : AppColors.textTertiary
    }
    C.TextField {
        id: field
        objectName: bar.fieldName
        anchors {
            left: icon.right; leftMargin: 10; verticalCenter: parent.verticalCenter
            right: clearButton.visible ? clearButton.left : parent.right
            rightMargin: clearButton.visible ? 8 : 16
        }
        padding: 0
        placeholderText: bar.hint
        placeholderTextColor: bar.raised ? AppColors.textSecondaryStrong : AppColors.textTertiary
        color: AppColors.textPrimary
        font.pixelSize: (bar.raised ? 14 : 13) * AppTheme.textScale
        font.weight: Font.Medium
        inputMethodHints: Qt.ImhNoAutoUppercase
        cursorDelegate: Rectangle { width: 2; color: "#E8A500"; visible: field.cursorVisible }
        background: null
        Accessible.name: bar.hint
        onTextEdited: bar.edited(text)
        // Escape empties the field first; on an empty one it goes back.
        Keys.onEscapePressed: event => {
            if (text !== "") clearButton.clicked()
            else event.accepted = false
        }
    }
    ZvSearchClear {
        id: clearButton
        objectName: bar.clearName
        field: field
        anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
        width: 22; height: 22
        fill: AppColors.withOpacity(AppColors.textSecondary, 0.18)
        glyphSize: 13
        onCleared: bar.cleared()
    }
}
